// Managed half of the C# service: compiles source text with the CodeDom C# provider and
// runs late-bound calls. The native side passes raw record pointers and reads plain results,
// so no managed object has to be converted in native code.
using System;
using System.CodeDom.Compiler;
using System.Globalization;
using System.Reflection;
using System.Runtime.InteropServices;
using System.Text;
using Microsoft.CSharp;

namespace Orvex.Dotnet {

public static class CodeHost {
  const int RetNone = 0, RetStr = 1, RetU64 = 2, RetS64 = 3, RetDbl = 4;
  const int ValSize = 16;  // val_t: 8-byte value, then the type byte

  // Compiles one C# source into an in-memory library. Returns the assembly, or null with the
  // report in 'error'. Any compiler message, a warning included, rejects the source.
  public static object Compile(IntPtr refs, int count, IntPtr source, out string error) {
    error = null;
    try {
      using (var provider = new CSharpCodeProvider()) {
        var options = new CompilerParameters();
        options.GenerateInMemory = true;
        options.GenerateExecutable = false;
        try {
          return Compile(provider, options, refs, count, source, out error);
        } finally {
          // The library is in memory now; the compiler's files go.
          options.TempFiles.Delete();
        }
      }
    } catch (Exception e) {
      error = e.ToString();
      return null;
    }
  }

  static object Compile(CSharpCodeProvider provider, CompilerParameters options, IntPtr refs,
                        int count, IntPtr source, out string error) {
    error = null;
    for (int i = 0; i < count; ++i) {
      IntPtr name = Marshal.ReadIntPtr(refs, i * IntPtr.Size);
      if (name != IntPtr.Zero) options.ReferencedAssemblies.Add(Marshal.PtrToStringUni(name));
    }
    string text = source == IntPtr.Zero ? "" : Marshal.PtrToStringUni(source);
    CompilerResults results = provider.CompileAssemblyFromSource(options, text);
    if (results.Errors.Count != 0) {
      var report = new StringBuilder("Error : thread_dotnet()\n");
      foreach (CompilerError e in results.Errors) report.Append(e.ToString()).Append('\n');
      error = report.ToString();
      return null;
    }
    return results.CompiledAssembly;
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
