// Mono's C# compiler run as a library: the steps of its own command-line driver over the
// options mcs is given, so that the assembly and every message are those of the mcs process.
using System;
using System.IO;
using System.Reflection;
using System.Reflection.Emit;
using System.Threading;
using Mono.CSharp;

namespace Orvex.Dotnet {

// One per application domain; reached through a remoting proxy from the process's own domain.
public sealed class InProcessCompiler : MarshalByRefObject {
  // The compile runs on a thread of its own with the stack of a process's main thread, so that
  // deeply nested source overflows at the depth it did in mcs and is reported, not fatal.
  const int StackSize = 8 << 20;
  const BindingFlags Any =
      BindingFlags.Public | BindingFlags.NonPublic | BindingFlags.Instance | BindingFlags.Static;

  // Internals of the driver that the library leaves unexposed. Looking them up here, once per
  // domain, tells at the first compile whether this build of Mono.CSharp fits.
  static readonly Type DriverType = typeof(ModuleContainer).Assembly.GetType("Mono.CSharp.Driver", true);
  static readonly Type LoaderType =
      typeof(ModuleContainer).Assembly.GetType("Mono.CSharp.DynamicLoader", true);
  static readonly MethodInfo ParseModule =
      Required(DriverType.GetMethod("Parse", Any, null, new[] {typeof(ModuleContainer)}, null));
  static readonly MethodInfo LoadReferences = Required(LoaderType.GetMethod("LoadReferences", Any));
  static readonly MethodInfo LoadModules = Required(LoaderType.GetMethod("LoadModules", Any));
  static readonly FieldInfo BuilderExtra =
      Required(typeof(AssemblyDefinition).GetField("builder_extra", Any));
  // Process-wide counters and parser stacks that mcs starts from zero in each process.
  static readonly FieldInfo FixedBufferCounter =
      Required(typeof(FixedField).GetField("GlobalCounter", Any));
  static readonly FieldInfo ParserStates =
      Required(typeof(CSharpParser).GetField("global_yyStates", Any));
  static readonly FieldInfo ParserValues =
      Required(typeof(CSharpParser).GetField("global_yyVals", Any));

  static T Required<T>(T member) where T : class {
    if (member == null) throw new MissingMemberException("Mono.CSharp", typeof(T).Name);
    return member;
  }

  // Lives as long as its domain.
  public override object InitializeLifetimeService() { return null; }

  // Compiles with the arguments of an mcs command line. Returns the assembly's bytes, or null;
  // 'output' gets what mcs would have written to its error stream, 'failure' the text of an
  // exception that stopped the compiler. 'shaken' tells that the compiler failed inside (an
  // exception, or an internal error it reported): its state is then in doubt.
  public byte[] Compile(string[] args, out string output, out string failure, out bool shaken) {
    byte[] image = null;
    string text = null, thrown = null;
    bool inner = false;
    var worker = new Thread(() => {
      try {
        image = Run(args, out text, out inner);
      } catch (Exception e) {
        thrown = e.ToString();
      }
    }, StackSize);
    worker.Start();
    worker.Join();
    output = text ?? "";
    failure = thrown;
    shaken = inner || thrown != null;
    return image;
  }

  static byte[] Run(string[] args, out string output, out bool internalError) {
    var text = new StringWriter();
    output = "";
    internalError = false;
    try {
      // mcs writes option errors to standard output, which CodeDom never reads.
      CompilerSettings settings = new CommandLineParser(TextWriter.Null).ParseArguments(args);
      if (settings == null)
        throw new Exception("Compiler failed to produce the assembly. Output: ''");
      var printer = new Printer(text);
      var ctx = new CompilerContext(settings, printer);
      byte[] image = Build(ctx, settings.OutputFile);
      output = text.ToString();
      internalError = printer.InternalError;
      return ctx.Report.Errors == 0 ? image : null;
    } finally {
      RootContext.ToplevelTypes = null;
      ParserStates.SetValue(null, null);
      ParserValues.SetValue(null, null);
      CompilerCallableEntryPoint.Reset();
    }
  }

  // The driver's compile steps, with the output written to outFile and read back.
  static byte[] Build(CompilerContext ctx, string outFile) {
    Report report = ctx.Report;
    FixedBufferCounter.SetValue(null, 0);
    object driver = Activator.CreateInstance(DriverType, Any, null, new object[] {ctx}, null);
    var module = new ModuleContainer(ctx);
    RootContext.ToplevelTypes = module;
    Invoke(ParseModule, driver, module);
    if (report.Errors > 0) return null;

    var assembly = new AssemblyDefinitionDynamic(module, Path.GetFileName(outFile), outFile);
    module.SetDeclaringAssembly(assembly);
    var importer = new ReflectionImporter(module, ctx.BuiltinTypes);
    assembly.Importer = importer;
    object loader = Activator.CreateInstance(LoaderType, Any, null, new object[] {importer, ctx}, null);
    Invoke(LoadReferences, loader, module);
    if (!ctx.BuiltinTypes.CheckDefinitions(module)) return null;
    if (!assembly.Create(AppDomain.CurrentDomain, AssemblyBuilderAccess.RunAndSave)) return null;
    var extra = (AssemblyBuilderExtension)BuilderExtra.GetValue(assembly);
    BuilderExtra.SetValue(assembly, new BuilderExtension(extra, ctx));
    module.CreateContainer();
    Invoke(LoadModules, loader, assembly, module.GlobalRootNamespace);
    module.InitializePredefinedTypes();
    module.Define();
    if (report.Errors > 0) return null;
    assembly.Resolve();
    if (report.Errors > 0) return null;
    assembly.Emit();
    if (report.Errors > 0) return null;
    module.CloseContainer();
    assembly.EmbedResources();
    if (report.Errors > 0) return null;
    assembly.Save();
    if (report.Errors > 0) return null;
    return File.ReadAllBytes(outFile);
  }

  // Reflection wraps what the method throws; the compiler's own exception is the one to report.
  static void Invoke(MethodInfo method, object target, params object[] args) {
    try {
      method.Invoke(target, args);
    } catch (TargetInvocationException e) {
      if (e.InnerException == null) throw;
      System.Runtime.ExceptionServices.ExceptionDispatchInfo.Capture(e.InnerException).Throw();
    }
  }

  // mcs's console format, noting the compiler's reports of its own failures.
  sealed class Printer : StreamReportPrinter {
    const int InternalErrorCode = 584;
    public bool InternalError;

    public Printer(TextWriter writer) : base(writer) {}

    public override void Print(AbstractMessage msg, bool showFullPath) {
      if (msg.Code == InternalErrorCode) InternalError = true;
      base.Print(msg, showFullPath);
    }
  }

  // The library's assembly builder extension for this runtime answers "no list" for the
  // referenced assemblies, on which the emit step fails; everything else goes through.
  sealed class BuilderExtension : AssemblyBuilderExtension {
    readonly AssemblyBuilderExtension inner;

    public BuilderExtension(AssemblyBuilderExtension inner, CompilerContext ctx) : base(ctx) {
      this.inner = inner;
    }

    public override AssemblyName[] GetReferencedAssemblies() {
      return inner.GetReferencedAssemblies() ?? new AssemblyName[0];
    }
    public override System.Reflection.Module AddModule(string file) { return inner.AddModule(file); }
    public override void AddPermissionRequests(System.Security.PermissionSet[] sets) {
      inner.AddPermissionRequests(sets);
    }
    public override void AddTypeForwarder(TypeSpec type, Location loc) {
      inner.AddTypeForwarder(type, loc);
    }
    public override void DefineWin32IconResource(string file) { inner.DefineWin32IconResource(file); }
    public override void SetAlgorithmId(uint value, Location loc) { inner.SetAlgorithmId(value, loc); }
    public override void SetCulture(string culture, Location loc) { inner.SetCulture(culture, loc); }
    public override void SetFlags(uint flags, Location loc) { inner.SetFlags(flags, loc); }
    public override void SetVersion(Version version, Location loc) { inner.SetVersion(version, loc); }
  }
}

}  // namespace Orvex.Dotnet
