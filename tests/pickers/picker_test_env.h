// What the dialog tests share with their entry point: the callback table the GUI thread reads
// and OrvexShutdown.
#pragma once

#include "callbacks.h"
#include "orvex_api.h"
