// Managed half of the C# service: compiles source text with Mono's compiler as a library (or,
// where that library cannot run, with the CodeDom C# provider and an mcs process) and runs
// late-bound calls. The native side passes raw record pointers and reads plain results, so no
// managed object has to be converted in native code.
using System;
using System.CodeDom.Compiler;
using System.Collections.Generic;
using System.Globalization;
using System.IO;
using System.Reflection;
using System.Runtime.InteropServices;
using System.Text;
using Microsoft.CSharp;

namespace Orvex.Dotnet {

public static class CodeHost {
  const int RetNone = 0, RetStr = 1, RetU64 = 2, RetS64 = 3, RetDbl = 4;
  const int ValSize = 16;  // val_t: 8-byte value, then the type byte
  const string ReportHeader = "Error : thread_dotnet()\n";

  // The compiler keeps process-wide state: one compile at a time.
  static readonly object CompileGate = new object();
  static CompilerGenerations generations;
  static bool inProcessUnavailable;
  static bool compiledInProcess;

  // Called once after the runtime has loaded this assembly, with the assembly's own bytes
  // (new compiler domains load it from them).
  public static void Setup(IntPtr helper, int size) {
    var bytes = new byte[size];
    Marshal.Copy(helper, bytes, 0, size);
    generations = new CompilerGenerations(bytes);
  }

  // Compiles one C# source into an in-memory library. Returns the assembly, or null with the
  // report in 'error'. Any compiler message, a warning included, rejects the source.
  public static object Compile(IntPtr refs, int count, IntPtr source, out string error) {
    error = null;
    try {
      List<string> names = ReadNames(refs, count);
      string text = source == IntPtr.Zero ? "" : Marshal.PtrToStringUni(source);
      lock (CompileGate) {
        InProcessCompiler compiler = StartCompiler(names);
        if (compiler != null) return CompileInProcess(compiler, names, text, out error);
      }
      return CompileWithChildProcess(names, text, out error);
    } catch (Exception e) {
      error = e.ToString();
      return null;
    }
  }

  static List<string> ReadNames(IntPtr refs, int count) {
    var names = new List<string>();
    for (int i = 0; i < count; ++i) {
      IntPtr name = Marshal.ReadIntPtr(refs, i * IntPtr.Size);
      if (name != IntPtr.Zero) names.Add(Marshal.PtrToStringUni(name));
    }
    return names;
  }

  // The running compiler generation's compiler, or null when Mono's compiler library cannot
  // run in this process (not installed, or a build whose internals differ): then every compile
  // goes to the child process. A later generation that fails to start leaves that one compile
  // to the child process.
  static InProcessCompiler StartCompiler(List<string> refs) {
    if (inProcessUnavailable || generations == null) return null;
    try {
      return generations.Current(refs);
    } catch (Exception) {
      if (!compiledInProcess) inProcessUnavailable = true;
      return null;
    }
  }

  // The files and arguments are those the CodeDom provider gives mcs for an in-memory library.
  static object CompileInProcess(InProcessCompiler compiler, List<string> refs, string text,
                                 out string error) {
    error = null;
    var files = new TempFileCollection();
    try {
      string sourceFile = files.AddExtension("0.cs");
      File.WriteAllText(sourceFile, text, Encoding.UTF8);
      string outputFile = files.AddExtension("dll", false);
      var args = new List<string> {"/target:library", "/debug-", "/optimize+", "/out:" + outputFile};
      foreach (string name in refs)
        if (name.Length != 0) args.Add("/r:" + name);
      args.Add("/noconfig");
      args.Add("--");
      args.Add(sourceFile);

      string output, failure;
      bool shaken;
      byte[] image;
      try {
        image = compiler.Compile(args.ToArray(), out output, out failure, out shaken);
      } catch {
        generations.Retire();  // the domain or the way to it failed
        throw;
      }
      compiledInProcess = true;
      generations.Finished(text.Length, shaken);
      if (failure != null) {
        error = failure;
        return null;
      }
      CompilerErrorCollection messages = CompilerOutput.ParseOutput(output);
      if (messages.Count != 0) {
        error = Report(messages);
        return null;
      }
      if (image == null) throw new Exception("Compiler failed to produce the assembly. Output: ''");
      return Assembly.Load(image, null);
    } finally {
      files.Delete();
    }
  }

  static object CompileWithChildProcess(List<string> refs, string text, out string error) {
    error = null;
    using (var provider = new CSharpCodeProvider()) {
      var options = new CompilerParameters();
      options.GenerateInMemory = true;
      options.GenerateExecutable = false;
      try {
        foreach (string name in refs) options.ReferencedAssemblies.Add(name);
        CompilerResults results = provider.CompileAssemblyFromSource(options, text);
        if (results.Errors.Count != 0) {
          error = Report(results.Errors);
          return null;
        }
        return results.CompiledAssembly;
      } finally {
        // The library is in memory now; the compiler's files go.
        options.TempFiles.Delete();
      }
    }
  }

  // The child-process compile whatever the compiler library can do, for tests and benchmarks.
  public static object CompileInChildProcess(IntPtr refs, int count, IntPtr source, out string error) {
    error = null;
    try {
      string text = source == IntPtr.Zero ? "" : Marshal.PtrToStringUni(source);
      return CompileWithChildProcess(ReadNames(refs, count), text, out error);
    } catch (Exception e) {
      error = e.ToString();
      return null;
    }
  }

  static string Report(CompilerErrorCollection messages) {
    var report = new StringBuilder(ReportHeader);
    foreach (CompilerError e in messages) report.Append(e.ToString()).Append('\n');
    return report.ToString();
  }

  // Runs one call on a fresh instance. Returns 0 on success, 2 on failure with the exception's
  // text in 'error'. A result is left in 'text' (string requests) or 'bits' (the 64 bits of
  // the number).
  public static int Call(object assembly, IntPtr cls, IntPtr func, IntPtr args, int nargs,
                         int req, out string text, out long bits, out string error) {
    text = null;
    bits = 0;
    error = null;
    object instance = null;
    try {
      Type type = ((Assembly)assembly).GetType(Marshal.PtrToStringUni(cls), true);
      instance = Activator.CreateInstance(type);
      object result = type.InvokeMember(Marshal.PtrToStringUni(func), BindingFlags.InvokeMethod,
                                        null, instance, ReadArguments(args, nargs));
      Store(result, req, out text, out bits);
      return 0;
    } catch (Exception e) {
      error = e.ToString();
      return 2;
    } finally {
      var disposable = instance as IDisposable;
      if (disposable != null) {
        try {
          disposable.Dispose();
        } catch (Exception e) {
          if (error == null) error = e.ToString();
        }
      }
    }
  }

  static object[] ReadArguments(IntPtr args, int nargs) {
    if (args == IntPtr.Zero) return new object[0];
    var list = new object[nargs];
    for (int i = 0; i < nargs; ++i) {
      int at = i * ValSize;
      long raw = Marshal.ReadInt64(args, at);
      switch (Marshal.ReadByte(args, at + 8)) {
        case RetU64: list[i] = unchecked((ulong)raw); break;
        case RetS64: list[i] = raw; break;
        case RetDbl: list[i] = BitConverter.Int64BitsToDouble(raw); break;
        default: list[i] = Marshal.PtrToStringUni(Marshal.ReadIntPtr(args, at)); break;
      }
    }
    return list;
  }

  // A boxed value of exactly the requested type is taken as it is; anything else is parsed from
  // its text in the current culture, and a text that does not parse gives 0.
  static void Store(object result, int req, out string text, out long bits) {
    text = null;
    bits = 0;
    if (req == RetNone) return;
    if (result == null) throw new NullReferenceException("The method returned null.");
    switch (req) {
      case RetStr:
        text = result.ToString();
        if (text == null) throw new NullReferenceException("The result has no text.");
        break;
      case RetU64: {
        ulong v = 0;
        if (result is ulong)
          v = (ulong)result;
        else if (!UInt64.TryParse(result.ToString(), NumberStyles.Integer, CultureInfo.CurrentCulture, out v))
          v = 0;
        bits = unchecked((long)v);
        break;
      }
      case RetS64: {
        long v = 0;
        if (result is long)
          v = (long)result;
        else if (!Int64.TryParse(result.ToString(), NumberStyles.Integer, CultureInfo.CurrentCulture, out v))
          v = 0;
        bits = v;
        break;
      }
      case RetDbl: {
        double v = 0;
        const NumberStyles style = NumberStyles.Float | NumberStyles.AllowThousands;
        if (result is double)
          v = (double)result;
        else if (!Double.TryParse(result.ToString(), style, CultureInfo.CurrentCulture, out v))
          v = 0;
        bits = BitConverter.DoubleToInt64Bits(v);
        break;
      }
    }
  }
}

}  // namespace Orvex.Dotnet
