/* Request records of the calendar, date-time and progress windows (table 2). Each record is
   the caller's: filled on entry, read and written by the window during the call. */
#ifndef ORVEX_DIALOGS_H
#define ORVEX_DIALOGS_H

#include <pthread.h>

#include "orvex_api.h"

#ifdef __cplusplus
extern "C" {
#endif

/* year, month 1-12, day 1-31; all three 0 means "not given". */
typedef struct orvex_date_t {
  uint16_t year;
  uint16_t month;
  uint16_t day;
} orvex_date_t;

struct orvex_calender_t {
  const wchar16_t *title;
  uint16_t max_select; /* longest run of consecutive days the user may select */
  orvex_date_t min_date;
  orvex_date_t max_date;
  orvex_date_t sel_start; /* in: initial selection (not given: today); out: choice */
  orvex_date_t sel_end;
  uint8_t result; /* out: 1 when the user pressed OK */
  uint8_t reserved;
};

/* year, month, day, hour, minute, second, millisecond */
typedef struct orvex_datetime_value_t {
  uint16_t year;
  uint16_t month;
  uint16_t day;
  uint16_t hour;
  uint16_t minute;
  uint16_t second;
  uint16_t millisecond;
} orvex_datetime_value_t;

struct orvex_datetime_t {
  const wchar16_t *title;
  const char *format; /* first character: T time, S short date, C custom (rest), else long date */
  orvex_date_t min_date;
  orvex_date_t max_date;
  orvex_datetime_value_t value; /* in: used when year, month or day is non-zero; out: choice */
  uint8_t result;
  uint8_t reserved;
};

/* The caller's lock over every variable the progress record points to. It must be a recursive
   mutex (PTHREAD_MUTEX_RECURSIVE), so that C callers can make one. */
typedef pthread_mutex_t orvex_lock_t;

struct orvex_progressbar_t {
  const wchar16_t *title;
  uint8_t *pause;     /* bit 0: paused; null: no Pause button */
  uint8_t *cancel;    /* 1 once cancelled; null: no Cancel button, the close box is refused */
  uint32_t *max;      /* maximum of the bar */
  uint32_t *pos;      /* position of the bar */
  wchar16_t **mesg;   /* the current message; null: no message area */
  orvex_lock_t *lock; /* required */
  uint32_t tick;      /* refresh interval in ms; 0xFFFFFFFF: only when asked */
};

#ifdef __cplusplus
}

#define ORVEX_AT(type, field, at32, at64) \
  static_assert(offsetof(type, field) == (sizeof(void *) == 4 ? (at32) : (at64)), #type "." #field)
ORVEX_AT(orvex_calender_t, max_select, 4, 8);
ORVEX_AT(orvex_calender_t, min_date, 6, 10);
ORVEX_AT(orvex_calender_t, max_date, 12, 16);
ORVEX_AT(orvex_calender_t, sel_start, 18, 22);
ORVEX_AT(orvex_calender_t, sel_end, 24, 28);
ORVEX_AT(orvex_calender_t, result, 30, 34);
static_assert(sizeof(orvex_calender_t) == (sizeof(void *) == 4 ? 32 : 40));
ORVEX_AT(orvex_datetime_t, format, 4, 8);
ORVEX_AT(orvex_datetime_t, min_date, 8, 16);
ORVEX_AT(orvex_datetime_t, max_date, 14, 22);
ORVEX_AT(orvex_datetime_t, value, 20, 28);
ORVEX_AT(orvex_datetime_t, result, 34, 42);
static_assert(sizeof(orvex_datetime_t) == (sizeof(void *) == 4 ? 36 : 48));
ORVEX_AT(orvex_progressbar_t, pause, 4, 8);
ORVEX_AT(orvex_progressbar_t, cancel, 8, 16);
ORVEX_AT(orvex_progressbar_t, max, 12, 24);
ORVEX_AT(orvex_progressbar_t, pos, 16, 32);
ORVEX_AT(orvex_progressbar_t, mesg, 20, 40);
ORVEX_AT(orvex_progressbar_t, lock, 24, 48);
ORVEX_AT(orvex_progressbar_t, tick, 28, 56);
static_assert(sizeof(orvex_progressbar_t) == (sizeof(void *) == 4 ? 32 : 64));
#undef ORVEX_AT
#endif

#endif
