// Where the in-process compiler runs. Each compile leaves about 64 KB behind in the domain that
// ran it (the assembly builder and the runtime's records of it, which a domain never frees), so
// the compiler works in generations: the first in the process's own domain (nothing to start,
// so the first compile is quick), each later one in an application domain of its own that is
// unloaded when the generation retires. What stays for good is bounded by one generation.
using System;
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

  public CompilerGenerations(byte[] helperAssembly) { this.helperAssembly = helperAssembly; }

  // The compiler of the running generation, started when there is none.
  public InProcessCompiler Current() {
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
