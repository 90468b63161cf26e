// A module that publishes memory areas in two groups when it is loaded and withdraws them when
// it is unloaded. Keys: 1 "abcd" (4 bytes); 7 "hello" as text in the first group and "xy" in
// the second; 9 without data; 5 eight bytes 1..8; 1234 an empty text.
#include "kx_memory.h"

namespace {

char g_abcd[] = "abcd";
char g_hello[] = "hello";
char g_xy[] = "xy";
unsigned char g_eight[] = {1, 2, 3, 4, 5, 6, 7, 8};
char g_empty[] = "";

memory_area_t g_first[] = {
    {1, 4, g_abcd},
    {7, 0, g_hello},
    {9, 3, nullptr},
    {0, 0, nullptr},
};
memory_area_t g_second[] = {
    {7, 2, g_xy},
    {5, 8, g_eight},
    {1234, 0, g_empty},
    {0, 0, nullptr},
};
memory_area_t *g_table[] = {g_first, g_second, nullptr};

__attribute__((constructor)) void publish() { Velloc_register_memory(g_table); }
__attribute__((destructor)) void withdraw() { Velloc_register_memory(nullptr); }

}  // namespace
