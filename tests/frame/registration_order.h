// The function names of the registration table, index by index.
#pragma once

#include <string>
#include <vector>

// Builds the expected function names in table order, one element per table entry, so an overloaded
// function appears once for each overload. The first kStandardCount names belong to entries that
// need no window library, and the rest appear only when that library is bound. check_table in
// test_registration.cpp walks this list beside the real table and tells the two groups apart by
// index alone. An entry that is added, removed or moved therefore has to change here at the same
// position, together with the constants below.
inline std::vector<std::string> registration_names() {
  // These 97 names take indices 0 to 96. Repeats such as the two rand_uniform and the three
  // _get_type are separate overloads and must stay: dropping one would shift each later index and
  // move the border between standard and window names. Since only names are kept, two overloads of
  // one name that trade places look the same here.
  std::vector<std::string> n = {"_getcwd",
                                "_chdir",
                                "_mkdir",
                                "_rmdir",
                                "_stat",
                                "_searchenv",
                                "_getmodulefilename",
                                "folder_open",
                                "folder_read",
                                "folder_close",
                                "strfile",
                                "strfolder",
                                "path_relative",
                                "path_absolute",
                                "path_append",
                                "math_erfc_inv",
                                "math_erf_inv",
                                "math_airy_a",
                                "math_airy_b",
                                "math_eta",
                                "math_dawson",
                                "math_hzeta",
                                "math_hzeta_inv",
                                "math_rzeta",
                                "math_rzeta_inv",
                                "math_bessel_jn",
                                "math_bessel_yn",
                                "math_bessel_in",
                                "math_bessel_kn",
                                "math_sph_bessel_jn",
                                "math_sph_bessel_yn",
                                "math_sph_bessel_in",
                                "math_sph_bessel_kn",
                                "math_ei",
                                "math_en",
                                "math_li",
                                "math_si",
                                "math_ci",
                                "math_shi",
                                "math_chi",
                                "math_sinc",
                                "math_sinhc",
                                "math_tanc",
                                "math_tanhc",
                                "math_jinc",
                                "math_comp_ellint_1",
                                "math_comp_ellint_2",
                                "math_comp_ellint_3",
                                "math_ellint_1",
                                "math_ellint_2",
                                "math_ellint_3",
                                "math_hermite",
                                "math_laguerre",
                                "math_assoc_laguerre",
                                "math_legendre",
                                "math_assoc_legendre",
                                "math_polygamma",
                                "math_polylog",
                                "math_brillouin",
                                "math_langevin",
                                "rand_open_mt32",
                                "rand_close",
                                "rand_uniform",
                                "rand_uniform",
                                "rand_norm",
                                "rand_lognorm",
                                "rand_chisq",
                                "math_logit",
                                "math_logistic",
                                "math_gudermann",
                                "math_gudermann_inv",
                                "math_boltzmann",
                                "math_boltzmann_inv",
                                "math_hill",
                                "math_hill_inv",
                                "math_gompertz",
                                "math_gompertz_inv",
                                "math_richards",
                                "math_richards_inv",
                                "math_weibull",
                                "math_weibull_inv",
                                "math_gauss",
                                "math_blackmann",
                                "math_lanczos",
                                "math_vorbis",
                                "math_kaiser",
                                "math_hamming",
                                "_get_type",
                                "_get_type",
                                "_get_type",
                                "_mem_alloc_h",
                                "_mem_realloc_h",
                                "_mem_alloc_s",
                                "_mem_open",
                                "_mem_free",
                                "_mem_ptr",
                                "_mem_size"};
  // Ten overloads under one name take indices 97 to 106, and the single _ptr2arrayl follows at
  // 107.
  for (int i = 0; i < 10; ++i) n.push_back("_ptr2array");
  n.push_back("_ptr2arrayl");
  // The opposite direction has the same shape: indices 108 to 117, then _array2ptrl at 118, which
  // is the last standard name.
  for (int i = 0; i < 10; ++i) n.push_back("_array2ptr");
  n.push_back("_array2ptrl");
  // Window names start here, at index 119. The 19 names in this list reach index 137, with
  // set_progressbar counted three times for its three overloads.
  for (const char *s :
       {"select_file", "select_folder", "get_calender", "get_datetime", "get_color",
        "set_progressbar", "set_progressbar", "set_progressbar", "zip_open_list", "zip_read_list",
        "zip_open_readline", "zip_read_line", "zip_open_writeline", "zip_write_line", "zip_delete",
        "zip_close", "dotnet_begin_csc", "dotnet_begin_jsc", "dotnet_end"})
    n.push_back(s);
  // Each call function has two entries that sit side by side, so the name is pushed twice in a
  // row. Two passes over the list would give the wrong order. The five pairs take indices 138 to
  // 147.
  for (const char *s : {"dotnet_call_void", "dotnet_call_str", "dotnet_call_u64", "dotnet_call_s64",
                        "dotnet_call_dbl"}) {
    n.push_back(s);
    n.push_back(s);
  }
  // The last nine names fill indices 148 to 156.
  for (const char *s :
       {"dotnet_wait_func", "dotnet_ret_str", "dotnet_ret_u64", "dotnet_ret_s64", "dotnet_ret_dbl",
        "jsc_eval_str", "jsc_eval_u64", "jsc_eval_s64", "jsc_eval_dbl"})
    n.push_back(s);
  return n;
}

// 97 names from the initial list, then 10 + 1 + 10 + 1 for the pointer and array functions, make
// 119. It is also the index of the first window name, so it must change with any standard name
// added or removed above.
constexpr size_t kStandardCount = 119;
// The 119 standard names plus 19 + 10 + 9 window names; the difference of 38 is what check_table
// demands when the window library is bound.
constexpr size_t kTotalCount = 157;
