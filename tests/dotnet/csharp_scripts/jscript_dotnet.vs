// JScript code reaching .NET through the plug-in (Mono, so with the C# scripts): imported
// namespaces, full names, System.String members, and jsc_eval_* with .NET names.

const string kSource =
    "import System;\n"
    "import System.Text;\n"
    "class Report {\n"
    "  function Line(name : String, n : double) : String {\n"
    "    var sb = new StringBuilder();\n"
    "    sb.Append(name.ToUpper()).Append(': ').Append(System.Math.Round(Math.sqrt(n), 3));\n"
    "    return sb.ToString();\n"
    "  }\n"
    "  function Parse(text : String) : double {\n"
    "    try { return Double.Parse(text); } catch (e) { return -1; }\n"
    "  }\n"
    "}\n";

int main() {
  string[] refs;
  pointer_t h = dotnet_begin_jsc(refs, kSource);
  assert(!h.is_null(), "compiles: " + host_messages());
  any[] args = {any("root"), any(2.0)};
  dotnet_call_str(h, "Report", "Line", args);
  dotnet_wait_func(h, 0xFFFFFFFF);
  assert(dotnet_ret_str(h) == "ROOT: 1.414", "built with .NET: " + host_messages());

  any[] bad = {any("not a number")};
  dotnet_call_dbl(h, "Report", "Parse", bad);
  dotnet_wait_func(h, 0xFFFFFFFF);
  assert(dotnet_ret_dbl(h) == -1.0, ".NET exception caught in JScript");
  dotnet_end(h);

  assert(jsc_eval_dbl("System.Math.Sqrt(2)") == sqrt(2.0), "evaluation with a .NET name");
  assert(jsc_eval_str("'a-b-c'.Split('-').Length") == "3", "String members on strings");
  assert(host_messages() == "", "quiet: " + host_messages());
  return 0;
}
