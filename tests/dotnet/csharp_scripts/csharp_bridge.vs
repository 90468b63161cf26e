// C# through the bridge (the one script that starts Mono): references, arguments of every
// kind, results, a warning that rejects the source and a method that throws.

const string kSource =
    "using System.Linq;\n"
    "namespace Demo {\n"
    "  public class Tools {\n"
    "    public string Join(long a, long b, double c, string d) { return a + \"|\" + b + \"|\" + c.ToString(System.Globalization.CultureInfo.InvariantCulture) + \"|\" + d; }\n"
    "    public int Sum(string csv) { return csv.Split(',').Select(int.Parse).Sum(); }\n"
    "    public string Nothing() { return null; }\n"
    "    public void Fail() { throw new System.ArgumentException(\"bad argument in Fail\"); }\n"
    "  }\n"
    "}\n";

int main() {
  string[] refs = {"System.Core.dll"};
  int64 live = host_heap_live();
  pointer_t h = dotnet_begin_csc(refs, kSource);
  assert(!h.is_null(), "compiles: " + host_messages());

  // The host's any holds every integer as int64, so the method takes long.
  any[] args = {any(int64(-5)), any(uint64(7)), any(0.25), any("\u00e9")};
  assert(dotnet_call_str(h, "Demo.Tools", "Join", args) == 0, "posted");
  assert(dotnet_wait_func(h, 0xFFFFFFFF) == 0, "finished");
  assert(dotnet_ret_str(h) == "-5|7|0.25|\u00e9", "joined: " + host_messages());

  any[] csv = {any("1,2,39")};
  dotnet_call_u64(h, "Demo.Tools", "Sum", csv);
  dotnet_wait_func(h, 0xFFFFFFFF);
  assert(dotnet_ret_u64(h) == 42, "int result parsed as uint64");
  assert(host_messages() == "", "quiet so far: " + host_messages());

  dotnet_call_str(h, "Demo.Tools", "Nothing");
  dotnet_wait_func(h, 0xFFFFFFFF);
  assert(host_messages().findFirst("NullReferenceException") >= 0, "null text reported");
  assert(dotnet_ret_str(h) == "", "null text gives an empty string");
  clear_host_messages();

  dotnet_call_void(h, "Demo.Tools", "Fail");
  dotnet_wait_func(h, 0xFFFFFFFF);
  assert(host_messages().findFirst("bad argument in Fail") >= 0, "exception text reported");
  clear_host_messages();
  dotnet_end(h);
  assert(host_heap_live() == live, "every host copy released");

  // A warning alone rejects the source, with the warning in the report.
  string[] none;
  pointer_t w = dotnet_begin_csc(none, "public class W { public int F() { int unused = 1; return 2; } }");
  assert(w.is_null(), "warning rejects");
  assert(host_messages().findFirst("Error : thread_dotnet()\n") == 0, "report header");
  assert(host_messages().findFirst("warning CS0219") > 0, "the warning: " + host_messages());
  assert(host_messages().findFirst("Out of memory") < 0, "no out-of-memory message");
  return 0;
}
