#include "dotnet_bridge.h"

namespace kx {

namespace {

using namespace dotnet_bridge;

KX_DOC_FAMILY("dotnet", "Run-time compiled C# and JScript")

const kx_entry_t kEntries[] = {
    KX_ENTRY_DOC(
        "pointer_t dotnet_begin_csc(const string[] &in,const string &in)", begin_csc,
        "Compiles C# source (second argument) against the referenced assemblies (first argument, "
        "e.g. System.dll) and returns a handle to the compiled library; end it with dotnet_end.",
        "null with errno EINVAL (ENOMEM for \"Out of memory.\"); the compiler's messages go to "
        "the host's message output"),
    KX_ENTRY_DOC(
        "pointer_t dotnet_begin_jsc(const string[] &in,const string &in)", begin_jsc,
        "Compiles JScript .NET source (second argument: classes, packages, import, typed "
        "variables) and returns a handle to the compiled library; end it with dotnet_end.",
        "null with errno EINVAL (ENOMEM for \"Out of memory.\"); the compiler's messages go to "
        "the host's message output"),
    KX_ENTRY_DOC(
        "pointer_t dotnet_end(pointer_t)", end,
        "Ends a compiled library, after any running call, and releases its handle; returns null.",
        "a null handle is ignored"),
    KX_ENTRY_DOC(
        "uint8 dotnet_call_void(pointer_t,const string &in,const string &in)",
        call_plain<CDC_RET_NONE>,
        "Starts calling a method (class, method) of the compiled library on a fresh "
        "instance, on the library's worker thread, with no result; returns 0 at once, "
        "then wait with dotnet_wait_func.",
        "255 while the handle is busy (a call running, or its result not fetched); "
        "failures of the method go to the host's message output, and the wait that sees the "
        "call end hands over EINVAL (a started call sets errno 0)"),
    KX_ENTRY_DOC(
        "uint8 dotnet_call_void(pointer_t,const string &in,const string &in,const any[] &in)",
        call_with_args<CDC_RET_NONE>,
        "As the form without arguments, passing the integers, doubles and strings of the array to "
        "the method.",
        "255 while the handle is busy (a call running, or its result not fetched); an element "
        "of another type (a bool, a handle, ...) is refused at once: no call starts, 0, "
        "\"Caught an exception.\" on the message output and errno EINVAL"),
    KX_ENTRY_DOC(
        "uint8 dotnet_call_str(pointer_t,const string &in,const string &in)",
        call_plain<CDC_RET_STR>,
        "Starts calling a method (class, method) of the compiled library on a fresh "
        "instance, on the library's worker thread, with a text result, fetched with "
        "dotnet_ret_str; returns 0 at once, then wait with dotnet_wait_func.",
        "255 while the handle is busy (a call running, or its result not fetched); "
        "failures of the method go to the host's message output, and the wait that sees the "
        "call end hands over EINVAL (a started call sets errno 0)"),
    KX_ENTRY_DOC(
        "uint8 dotnet_call_str(pointer_t,const string &in,const string &in,const any[] &in)",
        call_with_args<CDC_RET_STR>,
        "As the form without arguments, passing the integers, doubles and strings of the array to "
        "the method.",
        "255 while the handle is busy (a call running, or its result not fetched); an element "
        "of another type (a bool, a handle, ...) is refused at once: no call starts, 0, "
        "\"Caught an exception.\" on the message output and errno EINVAL"),
    KX_ENTRY_DOC(
        "uint8 dotnet_call_u64(pointer_t,const string &in,const string &in)",
        call_plain<CDC_RET_U64>,
        "Starts calling a method (class, method) of the compiled library on a fresh "
        "instance, on the library's worker thread, with an unsigned 64-bit result, "
        "fetched with dotnet_ret_u64; returns 0 at once, then wait with dotnet_wait_func.",
        "255 while the handle is busy (a call running, or its result not fetched); "
        "failures of the method go to the host's message output, and the wait that sees the "
        "call end hands over EINVAL (a started call sets errno 0)"),
    KX_ENTRY_DOC(
        "uint8 dotnet_call_u64(pointer_t,const string &in,const string &in,const any[] &in)",
        call_with_args<CDC_RET_U64>,
        "As the form without arguments, passing the integers, doubles and strings of the array to "
        "the method.",
        "255 while the handle is busy (a call running, or its result not fetched); an element "
        "of another type (a bool, a handle, ...) is refused at once: no call starts, 0, "
        "\"Caught an exception.\" on the message output and errno EINVAL"),
    KX_ENTRY_DOC(
        "uint8 dotnet_call_s64(pointer_t,const string &in,const string &in)",
        call_plain<CDC_RET_S64>,
        "Starts calling a method (class, method) of the compiled library on a fresh "
        "instance, on the library's worker thread, with a signed 64-bit result, fetched "
        "with dotnet_ret_s64; returns 0 at once, then wait with dotnet_wait_func.",
        "255 while the handle is busy (a call running, or its result not fetched); "
        "failures of the method go to the host's message output, and the wait that sees the "
        "call end hands over EINVAL (a started call sets errno 0)"),
    KX_ENTRY_DOC(
        "uint8 dotnet_call_s64(pointer_t,const string &in,const string &in,const any[] &in)",
        call_with_args<CDC_RET_S64>,
        "As the form without arguments, passing the integers, doubles and strings of the array to "
        "the method.",
        "255 while the handle is busy (a call running, or its result not fetched); an element "
        "of another type (a bool, a handle, ...) is refused at once: no call starts, 0, "
        "\"Caught an exception.\" on the message output and errno EINVAL"),
    KX_ENTRY_DOC(
        "uint8 dotnet_call_dbl(pointer_t,const string &in,const string &in)",
        call_plain<CDC_RET_DBL>,
        "Starts calling a method (class, method) of the compiled library on a fresh "
        "instance, on the library's worker thread, with a double result, fetched with "
        "dotnet_ret_dbl; returns 0 at once, then wait with dotnet_wait_func.",
        "255 while the handle is busy (a call running, or its result not fetched); "
        "failures of the method go to the host's message output, and the wait that sees the "
        "call end hands over EINVAL (a started call sets errno 0)"),
    KX_ENTRY_DOC(
        "uint8 dotnet_call_dbl(pointer_t,const string &in,const string &in,const any[] &in)",
        call_with_args<CDC_RET_DBL>,
        "As the form without arguments, passing the integers, doubles and strings of the array to "
        "the method.",
        "255 while the handle is busy (a call running, or its result not fetched); an element "
        "of another type (a bool, a handle, ...) is refused at once: no call starts, 0, "
        "\"Caught an exception.\" on the message output and errno EINVAL"),
    KX_ENTRY_DOC(
        "uint8 dotnet_wait_func(pointer_t,uint)", wait_func,
        "Waits up to the given milliseconds for the running call; returns 0 once it has "
        "finished, when its result can be fetched.",
        "non-zero while the call runs on; non-zero with errno EINVAL when there is no call to "
        "wait for (none started, or it was refused), so a loop such as while "
        "(dotnet_wait_func(h, 1000) != 0 && get_errno() == 0) {} always ends; 0 with "
        "errno EINVAL when the call ended in a failure"),
    KX_ENTRY_DOC("string &dotnet_ret_str(pointer_t)", ret_str,
                 "The text result of the finished call.", "an empty string when there is none"),
    KX_ENTRY_DOC("uint64 dotnet_ret_u64(pointer_t)", ret_u64,
                 "The unsigned 64-bit result of the finished call.", "0 when there is none"),
    KX_ENTRY_DOC("int64 dotnet_ret_s64(pointer_t)", ret_s64,
                 "The signed 64-bit result of the finished call.", "0 when there is none"),
    KX_ENTRY_DOC("double dotnet_ret_dbl(pointer_t)", ret_dbl,
                 "The double result of the finished call.", "NaN when there is none"),
    KX_ENTRY_DOC("string &jsc_eval_str(const string &in)", eval_str,
                 "Evaluates a JScript expression on this thread and returns its value as text.",
                 "an empty string with errno EINVAL; the error goes to the host's message output"),
    KX_ENTRY_DOC("uint64 jsc_eval_u64(const string &in)", eval_u64,
                 "Evaluates a JScript expression on this thread and returns its value as an "
                 "unsigned 64-bit integer.",
                 "0 with errno EINVAL; the error goes to the host's message output. A value that "
                 "is no such integer "
                 "(a fraction such as 42.7, true, a number out of range such as 1e30, a negative "
                 "number) also gives 0, without a message"),
    KX_ENTRY_DOC("int64 jsc_eval_s64(const string &in)", eval_s64,
                 "Evaluates a JScript expression on this thread and returns its value as a signed "
                 "64-bit integer.",
                 "0 with errno EINVAL; the error goes to the host's message output. A value that "
                 "is no such integer "
                 "(a fraction such as 42.7, true, a number out of range) also gives 0, without a "
                 "message"),
    KX_ENTRY_DOC("double jsc_eval_dbl(const string &in)", eval_dbl,
                 "Evaluates a JScript expression on this thread and returns its value as a double.",
                 "NaN with errno EINVAL; the error goes to the host's message output"),
};
static_assert(std::size(kEntries) == 22);

}  // namespace

// Registered in this order (indexes 135 to 156).
std::span<const kx_entry_t> dotnet_entries() { return kEntries; }

}  // namespace kx
