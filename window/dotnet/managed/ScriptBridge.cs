// .NET for JScript code: names resolved to namespaces and types by reflection, members read,
// written and invoked through the runtime's binder, objects kept in a table of handles that
// the script engine's finalizers release. The native side passes value records and reads
// plain results, as for calls into compiled C#.
using System;
using System.Collections;
using System.Collections.Generic;
using System.Globalization;
using System.Reflection;
using System.Runtime.InteropServices;

namespace Orvex.Dotnet {

public static class ScriptBridge {
  // Operations.
  const int OpResolve = 1, OpGet = 2, OpSet = 3, OpInvoke = 4, OpConstruct = 5, OpGetIndex = 6,
            OpSetIndex = 7, OpRelease = 8, OpText = 9, OpUse = 10, OpLive = 11, OpSiteMake = 12,
            OpSiteCall = 13;
  // Value kinds, in records and in results.
  const int KUndefined = 0, KNull = 1, KNumber = 2, KString = 3, KBool = 4, KObject = 5,
            KType = 6, KNamespace = 7, KMethod = 8;
  const int RecordSize = 16;  // 8-byte value, then the kind byte
  const int Ok = 0, Failed = 2;

  static readonly object Gate = new object();
  static readonly List<object> objects = new List<object> {null};  // handle 0 is none
  static readonly Stack<int> freeHandles = new Stack<int>();
  static readonly List<Assembly> assemblies = new List<Assembly>();
  static readonly HashSet<string> namespaces = new HashSet<string>();
  static readonly Dictionary<string, Type> types = new Dictionary<string, Type>();

  // One operation. Record 0 is the target, record 1 the member or name, the rest arguments.
  public static int Op(int op, IntPtr records, int count, out int kind, out double number,
                       out string text, out int handle) {
    kind = KUndefined;
    number = 0;
    text = null;
    handle = 0;
    try {
      object target, result;
      string name;
      object[] args;
      Site site = null;
      // The tables are shared by every thread; the member's own code runs outside the lock.
      lock (Gate) {
        if (assemblies.Count == 0) AddAssembly(typeof(object).Assembly);
        target = count > 0 ? Read(records, 0) : null;
        name = count > 1 ? Read(records, 1) as string : null;
        args = new object[Math.Max(0, count - 2)];
        for (int i = 0; i < args.Length; ++i) args[i] = Read(records, i + 2);
        if (op == OpSiteCall) {  // record 0 is the site, the rest arguments
          site = sites[(int)(double)target];
          args = new object[Math.Max(0, count - 1)];
          for (int i = 0; i < args.Length; ++i) args[i] = Read(records, i + 1);
        }
        switch (op) {
          case OpSiteMake:
            kind = KNumber;
            number = MakeSite(target, name);
            return Ok;
          case OpUse:
            LoadAssembly(name);
            return Ok;
          case OpResolve:
            return Resolve(name, out kind, out text, out handle);
          case OpRelease:
            if (target is double) Release((int)(double)target);
            return Ok;
          case OpLive:  // handles in use, for tests of their release
            kind = KNumber;
            number = objects.Count - 1 - freeHandles.Count;
            return Ok;
        }
      }
      switch (op) {
        case OpGet:
          if (IsMethod(target, name)) {
            kind = KMethod;
            return Ok;
          }
          result = Get(target, name);
          break;
        case OpSet:
          Set(target, name, args.Length > 0 ? args[0] : null);
          return Ok;
        case OpInvoke:
          result = Invoke(target, name, args);
          break;
        case OpSiteCall:
          result = site.Call(args);
          break;
        case OpConstruct:
          result = Construct((Type)target, args);
          break;
        case OpGetIndex:
          result = GetIndex(target, args);
          break;
        case OpSetIndex: {
          var keys = new object[args.Length - 1];
          Array.Copy(args, keys, keys.Length);
          SetIndex(target, keys, args[args.Length - 1]);
          return Ok;
        }
        case OpText:
          text = target == null ? "" : Convert.ToString(target, CultureInfo.CurrentCulture);
          kind = KString;
          return Ok;
        default:
          throw new ArgumentException("unknown operation");
      }
      lock (Gate) Write(result, out kind, out number, out text, out handle);
      return Ok;
    } catch (Exception e) {
      while (e is TargetInvocationException && e.InnerException != null) e = e.InnerException;
      text = e.GetType().FullName + "\u0001" + e.Message;
      return Failed;
    }
  }

  // --- values -------------------------------------------------------------------------
  static object Read(IntPtr records, int i) {
    int at = i * RecordSize;
    long raw = Marshal.ReadInt64(records, at);
    switch (Marshal.ReadByte(records, at + 8)) {
      case KNull: return null;
      case KUndefined: return null;
      case KNumber: return BitConverter.Int64BitsToDouble(raw);
      case KString: return Marshal.PtrToStringUni(Marshal.ReadIntPtr(records, at));
      case KBool: return raw != 0;
      case KObject:
      case KType: return objects[(int)raw];
      default: return null;
    }
  }

  // Numbers, texts and booleans become script values; everything else a handle.
  static void Write(object v, out int kind, out double number, out string text, out int handle) {
    kind = KUndefined;
    number = 0;
    text = null;
    handle = 0;
    if (v == null) {
      kind = KNull;
      return;
    }
    if (v == Missing.Value) return;  // no such member: undefined, as for script objects
    if (v is string) {
      kind = KString;
      text = (string)v;
      return;
    }
    if (v is char) {
      kind = KString;
      text = v.ToString();
      return;
    }
    if (v is bool) {
      kind = KBool;
      number = (bool)v ? 1 : 0;
      return;
    }
    if (v is double || v is float || v is int || v is uint || v is short || v is ushort ||
        v is byte || v is sbyte || v is long || v is ulong || v is decimal) {
      kind = KNumber;
      number = Convert.ToDouble(v, CultureInfo.InvariantCulture);
      return;
    }
    kind = v is Type ? KType : KObject;
    handle = Keep(v);
  }

  static int Keep(object v) {
    if (freeHandles.Count > 0) {
      int h = freeHandles.Pop();
      objects[h] = v;
      return h;
    }
    objects.Add(v);
    return objects.Count - 1;
  }

  static void Release(int h) {
    if (h <= 0 || h >= objects.Count || objects[h] == null) return;
    objects[h] = null;
    freeHandles.Push(h);
  }

  // --- names --------------------------------------------------------------------------
  static void AddAssembly(Assembly a) {
    if (assemblies.Contains(a)) return;
    assemblies.Add(a);
    Type[] all;
    try {
      all = a.GetExportedTypes();
    } catch (Exception) {
      return;
    }
    foreach (Type t in all) {
      types[t.FullName] = t;
      string ns = t.Namespace;
      while (!string.IsNullOrEmpty(ns)) {
        namespaces.Add(ns);
        int dot = ns.LastIndexOf('.');
        ns = dot < 0 ? null : ns.Substring(0, dot);
      }
    }
  }

  // An imported namespace may name an assembly of its own (System.Xml): loaded when it exists.
  static void LoadAssembly(string name) {
    if (assemblies.Count == 1) {
      foreach (string n in new[] {"System", "System.Core"}) TryLoad(n);
    }
    if (!string.IsNullOrEmpty(name)) TryLoad(name);
  }

  static void TryLoad(string name) {
    try {
      Assembly a = name.EndsWith(".dll", StringComparison.OrdinalIgnoreCase)
                       ? Assembly.LoadFrom(name)
#pragma warning disable 618
                       : Assembly.LoadWithPartialName(name);
#pragma warning restore 618
      if (a != null) AddAssembly(a);
    } catch (Exception) {
      // Not an assembly: a namespace of one already loaded, or nothing.
    }
  }

  static int Resolve(string name, out int kind, out string text, out int handle) {
    kind = KUndefined;
    text = null;
    handle = 0;
    if (assemblies.Count == 1) LoadAssembly(null);
    Type t;
    if (name != null && types.TryGetValue(name, out t)) {
      kind = KType;
      handle = Keep(t);
      return Ok;
    }
    if (name != null && namespaces.Contains(name)) {
      kind = KNamespace;
      text = name;
    }
    return Ok;
  }

  // --- members ------------------------------------------------------------------------
  const BindingFlags Instance = BindingFlags.Public | BindingFlags.Instance;
  const BindingFlags Static = BindingFlags.Public | BindingFlags.Static;

  static Type TypeOf(object target, out object self, out BindingFlags flags) {
    var type = target as Type;
    if (type != null) {
      self = null;
      flags = Static;
      return type;
    }
    if (target == null) throw new NullReferenceException("Object reference not set to an instance of an object.");
    self = target;
    flags = Instance;
    return target.GetType();
  }

  static bool HasMember(Type t, string name, BindingFlags flags) {
    return t.GetMember(name, flags).Length != 0;
  }

  // A type stands for its static members; a name none of them has is looked for among the
  // members of the Type object itself (t.FullName, t.GetMethods()).
  static object AsTypeObject(object target, string name) {
    var type = target as Type;
    if (type == null || HasMember(type, name, Static)) return null;
    return HasMember(type.GetType(), name, Instance) ? new TypeValue(type) : null;
  }

  sealed class TypeValue {
    public readonly Type Type;
    public TypeValue(Type t) { Type = t; }
  }

  static bool IsMethod(object target, string name) {
    var tv = AsTypeObject(target, name) as TypeValue;
    object self;
    BindingFlags flags;
    Type t = tv != null ? tv.Type.GetType() : TypeOf(target, out self, out flags);
    flags = tv != null ? Instance : (target is Type ? Static : Instance);
    if (t.GetProperty(name, flags) != null || t.GetField(name, flags) != null) return false;
    foreach (MethodInfo m in t.GetMethods(flags))
      if (m.Name == name) return true;
    return false;
  }

  static object Get(object target, string name) {
    var tv = AsTypeObject(target, name) as TypeValue;
    if (tv != null) {
      PropertyInfo tp = tv.Type.GetType().GetProperty(name, Instance);
      if (tp != null) return tp.GetValue(tv.Type, null);
    }
    object self;
    BindingFlags flags;
    Type t = TypeOf(target, out self, out flags);
    PropertyInfo p = t.GetProperty(name, flags);
    if (p != null && p.GetIndexParameters().Length == 0) return p.GetValue(self, null);
    FieldInfo f = t.GetField(name, flags);
    if (f != null) return f.GetValue(self);
    Type nested = t.GetNestedType(name, BindingFlags.Public);
    if (nested != null) return nested;
    var dict = self as IDictionary;  // h["key"] reads an entry
    if (dict != null) return dict.Contains(name) ? dict[name] : null;
    return Missing.Value;
  }

  static void Set(object target, string name, object value) {
    object self;
    BindingFlags flags;
    Type t = TypeOf(target, out self, out flags);
    PropertyInfo p = t.GetProperty(name, flags);
    if (p != null) {
      p.SetValue(self, Fit(value, p.PropertyType), null);
      return;
    }
    FieldInfo f = t.GetField(name, flags);
    if (f == null) {
      var dict = self as IDictionary;
      if (dict == null) throw new MissingMemberException(t.FullName, name);
      dict[name] = value;
      return;
    }
    f.SetValue(self, Fit(value, f.FieldType));
  }

  // A value for a member of a known type: numbers and texts converted as the language does.
  static object Fit(object v, Type to) {
    if (v == null || to.IsInstanceOfType(v)) return v;
    if (to.IsEnum) return Enum.ToObject(to, Convert.ToInt64(v, CultureInfo.InvariantCulture));
    if (v is IConvertible && typeof(IConvertible).IsAssignableFrom(to))
      return Convert.ChangeType(v, to, CultureInfo.InvariantCulture);
    return v;
  }

  // Script numbers are doubles: one that holds an int is passed as int first, so that
  // Substring(1) or new ArrayList(4) bind; if nothing binds, every number goes as double,
  // and then texts of one character as char (Split(',')).
  static object[][] ArgumentForms(object[] args) {
    var asInt = (object[])args.Clone();
    var asChar = (object[])args.Clone();
    bool anyInt = false, anyChar = false;
    for (int i = 0; i < args.Length; ++i) {
      if (args[i] is double) {
        double d = (double)args[i];
        if (d == Math.Floor(d) && d >= int.MinValue && d <= int.MaxValue) {
          asInt[i] = (int)d;
          asChar[i] = (int)d;
          anyInt = true;
        }
      }
      var s = args[i] as string;
      if (s != null && s.Length == 1) {
        asChar[i] = s[0];
        anyChar = true;
      }
    }
    var forms = new List<object[]>();
    if (anyInt) forms.Add(asInt);
    forms.Add(args);
    if (anyChar) forms.Add(asChar);
    return forms.ToArray();
  }

  static object Invoke(object target, string name, object[] args) {
    object self;
    BindingFlags flags;
    Type t = InvokedOn(target, name, out self, out flags);
    MethodBase used;
    object[] usedForm;
    return Invoke(t, self, flags, name, args, out used, out usedForm);
  }

  // The type whose members a call of name on target is looked for among, the object it runs
  // on and the lookup's flags.
  static Type InvokedOn(object target, string name, out object self, out BindingFlags flags) {
    Type t = TypeOf(target, out self, out flags);
    var tv = AsTypeObject(target, name) as TypeValue;
    if (tv != null) {
      self = tv.Type;
      t = tv.Type.GetType();
      flags = Instance;
    }
    return t;
  }

  // The call; used and usedForm tell the method the binder chose and the arguments as passed
  // (null where the late-bound invocation decided).
  static object Invoke(Type t, object self, BindingFlags flags, string name, object[] args,
                       out MethodBase used, out object[] usedForm) {
    used = null;
    usedForm = null;
    Exception first = null;
    foreach (object[] form in ArgumentForms(args)) {
      MethodBase chosen = Chosen(t, name, flags, form);
      if (chosen != null) {
        used = chosen;
        usedForm = form;
        return chosen.Invoke(self, form);
      }
      try {
        return t.InvokeMember(name, BindingFlags.InvokeMethod | flags, Type.DefaultBinder, self,
                              form, CultureInfo.CurrentCulture);
      } catch (MissingMethodException e) {
        if (first == null) first = e;
      } catch (ArgumentException e) {
        if (first == null) first = e;
      }
    }
    throw first;
  }

  // --- call sites -------------------------------------------------------------------
  // T.m(...) of a script: the type, the name and the last method chosen with the shape of the
  // arguments it was chosen for, so that a call with arguments of that shape goes straight to
  // the method.
  static readonly List<Site> sites = new List<Site> {null};  // site 0 is none

  // Sites of one member are one site, whichever library and engine asks: the table does not
  // grow with the number of compiles.
  static readonly Dictionary<string, int> siteOf = new Dictionary<string, int>();

  static double MakeSite(object target, string name) {
    var type = target as Type;
    if (type == null || name == null || !IsMethod(target, name)) return -1;
    string key = type.TypeHandle.Value.ToInt64() + "|" + name;
    int known;
    if (siteOf.TryGetValue(key, out known)) return known;
    var s = new Site();
    s.Name = name;
    s.Type = InvokedOn(target, name, out s.Self, out s.Flags);
    sites.Add(s);
    siteOf[key] = sites.Count - 1;
    return sites.Count - 1;
  }

  // How an argument was passed to the chosen method.
  const byte AsIs = 0, AsInt = 1, AsChar = 2;

  sealed class Choice {
    public MethodBase Method;
    public Type[] Types;  // of the arguments as the script passed them
    public byte[] Passed;
  }

  sealed class Site {
    public Type Type;
    public object Self;
    public BindingFlags Flags;
    public string Name;
    Choice last;  // replaced whole, never changed: threads may share the site

    public object Call(object[] args) {
      Choice c = last;
      if (c != null && Fits(c, args)) {
        var form = new object[args.Length];
        for (int i = 0; i < args.Length; ++i)
          form[i] = c.Passed[i] == AsInt ? (object)(int)(double)args[i]
                    : c.Passed[i] == AsChar ? (object)((string)args[i])[0] : args[i];
        return c.Method.Invoke(Self, form);
      }
      MethodBase used;
      object[] usedForm;
      object result = Invoke(Type, Self, Flags, Name, args, out used, out usedForm);
      if (used != null) last = Learn(used, args, usedForm);
      return result;
    }

    static Choice Learn(MethodBase m, object[] args, object[] form) {
      var c = new Choice {Method = m, Types = new Type[args.Length], Passed = new byte[args.Length]};
      for (int i = 0; i < args.Length; ++i) {
        if (args[i] == null) return null;
        c.Types[i] = args[i].GetType();
        c.Passed[i] = form[i] is int && args[i] is double ? AsInt
                      : form[i] is char && args[i] is string ? AsChar : AsIs;
      }
      return c;
    }

    // Arguments of the shape the choice was made for. A whole number that fits an int is
    // first tried as int, so a double passed as it is fits only when it is no such number.
    static bool Fits(Choice c, object[] args) {
      if (args.Length != c.Types.Length) return false;
      for (int i = 0; i < args.Length; ++i) {
        object a = args[i];
        if (a == null || a.GetType() != c.Types[i]) return false;
        if (c.Passed[i] == AsChar && ((string)a).Length != 1) return false;
        if (a is double) {
          double d = (double)a;
          bool whole = d == Math.Floor(d) && d >= int.MinValue && d <= int.MaxValue;
          if ((c.Passed[i] == AsInt) != whole) return false;
        }
      }
      return true;
    }
  }

  // The binder's choice for these argument types, kept per type, name and types: choosing is
  // most of the cost of a call. Null where the binder's plain choice does not apply (a null
  // argument, a params array, no match): the full late-bound call decides then.
  static readonly Dictionary<Type, Dictionary<string, MethodBase>> chosenMethods =
      new Dictionary<Type, Dictionary<string, MethodBase>>();

  static MethodBase Chosen(Type t, string name, BindingFlags flags, object[] args) {
    var types = new Type[args.Length];
    var key = new System.Text.StringBuilder(name).Append('|').Append((int)flags);
    for (int i = 0; i < args.Length; ++i) {
      if (args[i] == null) return null;
      types[i] = args[i].GetType();
      key.Append('|').Append(types[i].TypeHandle.Value.ToInt64());
    }
    string k = key.ToString();
    MethodBase m;
    Dictionary<string, MethodBase> ofType;
    lock (Gate) {
      if (!chosenMethods.TryGetValue(t, out ofType)) {
        ofType = new Dictionary<string, MethodBase>();
        chosenMethods[t] = ofType;
      }
      if (ofType.TryGetValue(k, out m)) return m;
    }
    var candidates = new List<MethodBase>();
    foreach (MethodInfo c in t.GetMethods(flags))
      if (c.Name == name) candidates.Add(c);
    m = null;
    if (candidates.Count != 0) {
      try {
        m = Type.DefaultBinder.SelectMethod(flags, candidates.ToArray(), types, null);
      } catch (AmbiguousMatchException) {
        m = null;
      }
    }
    if (m != null) {
      foreach (ParameterInfo p in m.GetParameters())
        if (p.IsDefined(typeof(ParamArrayAttribute), false)) m = null;
    }
    lock (Gate) ofType[k] = m;
    return m;
  }

  static object Construct(Type t, object[] args) {
    Exception first = null;
    foreach (object[] form in ArgumentForms(args)) {
      try {
        return Activator.CreateInstance(t, form);
      } catch (MissingMethodException e) {
        if (first == null) first = e;
      }
    }
    throw first;
  }

  static object GetIndex(object target, object[] keys) {
    var array = target as Array;
    if (array != null) return array.GetValue(Indices(keys));
    var list = target as IList;
    if (list != null && keys.Length == 1 && keys[0] is double) return list[(int)(double)keys[0]];
    var dict = target as IDictionary;
    if (dict != null && keys.Length == 1) return dict[keys[0]];
    object self;
    BindingFlags flags;
    Type t = TypeOf(target, out self, out flags);
    foreach (object[] form in ArgumentForms(keys)) {
      try {
        return t.InvokeMember("Item", BindingFlags.GetProperty | flags, Type.DefaultBinder, self, form);
      } catch (MissingMemberException) {
      }
    }
    throw new MissingMemberException(t.FullName, "Item");
  }

  static void SetIndex(object target, object[] keys, object value) {
    var array = target as Array;
    if (array != null) {
      array.SetValue(Fit(value, array.GetType().GetElementType()), Indices(keys));
      return;
    }
    var list = target as IList;
    if (list != null && keys.Length == 1 && keys[0] is double) {
      list[(int)(double)keys[0]] = value;
      return;
    }
    var dict = target as IDictionary;
    if (dict != null && keys.Length == 1) {
      dict[keys[0]] = value;
      return;
    }
    object self;
    BindingFlags flags;
    Type t = TypeOf(target, out self, out flags);
    var all = new object[keys.Length + 1];
    Array.Copy(keys, all, keys.Length);
    all[keys.Length] = value;
    t.InvokeMember("Item", BindingFlags.SetProperty | flags, Type.DefaultBinder, self, all);
  }

  static int[] Indices(object[] keys) {
    var at = new int[keys.Length];
    for (int i = 0; i < keys.Length; ++i) at[i] = Convert.ToInt32(keys[i], CultureInfo.InvariantCulture);
    return at;
  }
}

}  // namespace Orvex.Dotnet
