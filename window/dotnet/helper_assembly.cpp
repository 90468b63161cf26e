// Links the helper assembly (built by mcs from managed/OrvexCodeHost.cs) into the library.
#ifndef KX_CODE_HOST_DLL
#error "KX_CODE_HOST_DLL must name the built helper assembly"
#endif

asm(".section .rodata\n"
    ".balign 16\n"
    ".globl kx_code_host_dll\n"
    ".hidden kx_code_host_dll\n"
    "kx_code_host_dll:\n"
    ".incbin \"" KX_CODE_HOST_DLL
    "\"\n"
    ".globl kx_code_host_dll_end\n"
    ".hidden kx_code_host_dll_end\n"
    "kx_code_host_dll_end:\n"
    ".previous\n");
