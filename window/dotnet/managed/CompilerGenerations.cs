// Where the in-process compiler runs. Each compile leaves about 64 KB behind in the domain that
// ran it (the assembly builder and the runtime's records of it, which a domain never frees), so
// the compiler works in generations: the first in the process's own domain (nothing to start,
// so the first compile is quick), each later one in an application domain of its own that is
// unloaded when the generation retires. What stays for good is bounded by one generation.
using System;
using System.Collections.Generic;
using System.IO;
using System.Threading;

namespace Orvex.Dotnet {

sealed class CompilerGenerations {
  // A generation retires after this many compiles, or this much source text (what a compile
  // leaves grows with the size of what it built), or at once after the compiler failed inside.
  public const int MaxCompiles = 100;
  public const long MaxSourceChars = 8L << 20;

  readonly byte[] helperAssembly;  // loaded into each new domain, where the compiler class lives
  InProcessCompiler current;
  AppDomain domain;  // null while the generation runs in the process's own domain
  bool ownDomainUsed;
  int compiles, generation;
  long sourceChars;
  // The references a generation has been given, by assembly name: a domain keeps the first
  // assembly of a name it loads, so another file of that name needs a fresh generation.
  readonly Dictionary<string, string> references =
      new Dictionary<string, string>(StringComparer.OrdinalIgnoreCase);

  public CompilerGenerations(byte[] helperAssembly) { this.helperAssembly = helperAssembly; }

  // The compiler of the running generation for a compile with these references, started when
  // there is none or when the running one has loaded another assembly of a referenced name.
  public InProcessCompiler Current(IList<string> refs) {
    var given = new Dictionary<string, string>(StringComparer.OrdinalIgnoreCase);
    foreach (string name in refs) {
      string key, identity;
      Identify(name, out key, out identity);
      given[key] = identity;
    }
    foreach (KeyValuePair<string, string> r in given) {
      string seen;
      if (references.TryGetValue(r.Key, out seen) && seen != r.Value) {
        Retire();
        break;
      }
    }
    foreach (KeyValuePair<string, string> r in given) references[r.Key] = r.Value;
    return Current();
  }

  // A reference as the compiler finds it: a path is loaded from that file (told apart by its
  // place, size and time), a bare name from the runtime's own directory or cache.
  static void Identify(string reference, out string key, out string identity) {
    string file = Path.GetFileName(reference);
    key = file.EndsWith(".dll", StringComparison.OrdinalIgnoreCase) ||
                  file.EndsWith(".exe", StringComparison.OrdinalIgnoreCase)
              ? file.Substring(0, file.Length - 4)
              : file;
    identity = reference;
    if (reference.IndexOfAny(new[] {'/', '\\'}) < 0) return;
    try {
      var info = new FileInfo(reference);
      identity = info.FullName + "|" + info.Length + "|" + info.LastWriteTimeUtc.Ticks;
      key = System.Reflection.AssemblyName.GetAssemblyName(info.FullName).Name;
    } catch (Exception) {
      // Missing or not an assembly: the compiler reports it; the file name stands as the key.
    }
  }

  InProcessCompiler Current() {
    if (current != null) return current;
    if (!ownDomainUsed) {
      ownDomainUsed = true;
      current = new InProcessCompiler();
      return current;
    }
    AppDomain fresh = AppDomain.CreateDomain("orvex-csc-" + (++generation));
    try {
      fresh.Load(helperAssembly);
      Type type = typeof(InProcessCompiler);
      current = (InProcessCompiler)fresh.CreateInstanceAndUnwrap(type.Assembly.FullName, type.FullName);
    } catch {
      AppDomain.Unload(fresh);
      throw;
    }
    domain = fresh;
    return current;
  }

  // Counts a finished compile; 'shaken' retires the generation at once.
  public void Finished(int chars, bool shaken) {
    ++compiles;
    sourceChars += chars;
    if (shaken || compiles >= MaxCompiles || sourceChars >= MaxSourceChars) Retire();
  }

  // The next compile starts a new generation. An old domain is unloaded in the background,
  // as unloading takes about as long as a compile.
  public void Retire() {
    AppDomain old = domain;
    current = null;
    domain = null;
    compiles = 0;
    sourceChars = 0;
    references.Clear();
    if (old == null) return;
    var unloader = new Thread(() => {
      try {
        AppDomain.Unload(old);
      } catch (CannotUnloadAppDomainException) {
        // A thread would not leave it; its memory stays, the service goes on.
      }
    });
    unloader.IsBackground = true;
    unloader.Start();
  }
}

}  // namespace Orvex.Dotnet
