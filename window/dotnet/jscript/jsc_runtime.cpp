#include "jsc_runtime.h"

namespace kx::dotnet::jsc {

const char *runtime_source() {
  return R"js((function (global) {
'use strict';
var J = {};
function trunc(v) {
  v = +v;
  if (v !== v || v === Infinity || v === -Infinity) return 0;
  return v < 0 ? Math.ceil(v) : Math.floor(v);
}
var f32 = typeof Float32Array === 'function' ? new Float32Array(1) : null;
J.cv = {
  'int': function (v) { return (+v) | 0; },
  'uint': function (v) { return (+v) >>> 0; },
  'short': function (v) { return ((+v) << 16) >> 16; },
  'ushort': function (v) { return (+v) & 0xFFFF; },
  'byte': function (v) { return (+v) & 0xFF; },
  'sbyte': function (v) { return ((+v) << 24) >> 24; },
  'long': function (v) {
    v = trunc(v);
    var m = 18446744073709551616;
    if (v >= 9223372036854775808 || v < -9223372036854775808) v = v - Math.floor(v / m) * m;
    if (v >= 9223372036854775808) v -= m;
    return v;
  },
  'ulong': function (v) {
    v = trunc(v);
    var m = 18446744073709551616;
    if (v < 0 || v >= m) v = v - Math.floor(v / m) * m;
    return v;
  },
  'double': function (v) { return +v; },
  'float': function (v) { if (!f32) return +v; f32[0] = +v; return f32[0]; },
  'boolean': function (v) { return !!v; },
  'String': function (v) { return v === null || v === undefined ? null : String(v); },
  'char': function (v) {
    if (typeof v === 'string') return v.charAt(0);
    return String.fromCharCode((+v) & 0xFFFF);
  }
};
Object.keys(J.cv).forEach(function (k) {
  var one = J.cv[k];
  J.cv[k + '$array'] = function (v) {
    if (v === null || v === undefined) return null;
    var out = [];
    for (var i = 0; i < v.length; ++i) out.push(one(v[i]));
    return out;
  };
});
// x++ of a typed x: the old value, once the new one is stored.
J.post = function (old) { return +old; };
// The expando properties of an instance of an expando class: a store of their own, so that
// o["x"] never touches the field x.
J.xp = function (o) {
  if (o === null || o === undefined) return o;
  if (!Object.prototype.hasOwnProperty.call(o, '$xp'))
    Object.defineProperty(o, '$xp', {value: {}, writable: false, configurable: false, enumerable: false});
  return o.$xp;
};
function define(o, name, value) {
  Object.defineProperty(o, name, {value: value, writable: true, configurable: true, enumerable: false});
}
// Nested objects for a package name on the global object.
J.ns = function (dotted) {
  var o = global, parts = dotted.split('.');
  for (var i = 0; i < parts.length; ++i) {
    if (o[parts[i]] === undefined || o[parts[i]] === null) o[parts[i]] = {};
    o = o[parts[i]];
  }
  return o;
};
J.imports = [];
J.use = function (dotted) { if (J.imports.indexOf(dotted) < 0) J.imports.push(dotted); };
J.inherit = function (cls, base) {
  if (typeof base !== 'function') throw new TypeError('the base class is not a class');
  cls.prototype = Object.create(base.prototype);
  define(cls.prototype, 'constructor', cls);
  if (Object.setPrototypeOf) Object.setPrototypeOf(cls, base);
};
// An instance's text is its ToString() where the class has one, else the class's full name.
J.named = function (cls, full) {
  define(cls.prototype, 'toString', function () {
    return typeof this.ToString === 'function' ? String(this.ToString()) : full;
  });
  define(cls, 'toString', function () { return full; });
};
J.accessor = function (o, name, get, set) {
  Object.defineProperty(o, name, {get: get, set: set, configurable: true, enumerable: false});
};
J.cast = function (cls, v) {
  if (v === null || v === undefined || v instanceof cls) return v;
  throw new TypeError('Type mismatch');
};
// How well an argument fits a declared parameter type; 0: it converts, but loosely.
var numeric = {Int32: 1, UInt32: 1, Int64: 1, UInt64: 1, Int16: 1, UInt16: 1, Byte: 1, SByte: 1,
               Single: 2, Double: 2, Decimal: 2};
function fit(type, v) {
  if (type === 'Object') return 1;
  var t = typeof v;
  if (numeric[type]) {
    if (t !== 'number') return 0;
    if (numeric[type] === 2) return 3;
    return v === Math.floor(v) ? 2 : 0;
  }
  if (type === 'String') return t === 'string' ? 3 : 0;
  if (type === 'Boolean') return t === 'boolean' ? 3 : 0;
  if (type === 'Char') return t === 'string' && v.length === 1 ? 3 : 0;
  return t === 'object' || t === 'function' ? 1 : 0;
}
// The overload of list ([[name, [types]], ...]) that best fits the arguments.
function choose(list, args) {
  var best = null, bestScore = -1;
  for (var i = 0; i < list.length; ++i) {
    var types = list[i][1], n = types.length;
    var rest = n > 0 && types[n - 1].charAt(0) === '.';
    if (rest ? args.length < n - 1 : args.length !== n) continue;
    var score = 0;
    for (var k = 0; k < args.length && k < (rest ? n - 1 : n); ++k) score += fit(types[k], args[k]);
    if (score > bestScore) { best = list[i][0]; bestScore = score; }
  }
  if (best === null) throw new TypeError('no overload takes ' + args.length + ' argument(s)');
  return best;
}
J.overloads = function (list) {
  return function () { return this[choose(list, arguments)].apply(this, arguments); };
};
J.pick = function (self, cls, list, args) { return cls[choose(list, args)].apply(self, args); };
// new C(...) with the constructor chosen when compiling.
J.make = function (cls, ctor, args) {
  var o = Object.create(cls.prototype);
  var r = cls[ctor].apply(o, args);
  return r !== null && (typeof r === 'object' || typeof r === 'function') ? r : o;
};
// Enumerations: each value an object that counts as its number and prints as its name.
J.enumType = function (name, members) {
  var E = {}, next = 0;
  function Value(n, v) { this.name = n; this.value = v; }
  Value.prototype.valueOf = function () { return this.value; };
  Value.prototype.toString = function () { return this.name; };
  for (var i = 0; i < members.length; ++i) {
    var v = members[i][1] === undefined ? next : +members[i][1];
    E[members[i][0]] = new Value(members[i][0], v);
    next = v + 1;
  }
  define(E, 'toString', function () { return name; });
  return Object.freeze(E);
};
// Typed arrays: T[n] is a script array of n default values; T[n, m] a rectangular array whose
// elements are reached with a[i, j]; T[n][] an array of n nulls (its rows come later).
function MdArray(dims, value) {
  var total = 1;
  for (var i = 0; i < dims.length; ++i) {
    if (!(dims[i] >= 0) || dims[i] !== Math.floor(dims[i])) throw new RangeError('Arithmetic operation resulted in an overflow.');
    total *= dims[i];
  }
  this.dims = dims;
  this.data = [];
  for (var k = 0; k < total; ++k) this.data.push(value);
}
function offset(a, at) {
  if (at.length !== a.dims.length) throw new RangeError('Array rank mismatch');
  var o = 0;
  for (var i = 0; i < at.length; ++i) {
    if (!(at[i] >= 0 && at[i] < a.dims[i])) throw new RangeError('Index was outside the bounds of the array.');
    o = o * a.dims[i] + Math.floor(at[i]);
  }
  return o;
}
Object.defineProperty(MdArray.prototype, 'Length', {get: function () { return this.data.length; }});
Object.defineProperty(MdArray.prototype, 'Rank', {get: function () { return this.dims.length; }});
MdArray.prototype.GetLength = function (d) { return this.dims[d]; };
MdArray.prototype.toString = function () { return 'System.Object[' + new Array(this.dims.length).join(',') + ']'; };
J.newArray = function (value, dims, jagged) {
  if (dims.length > 1) return new MdArray(dims, value);
  var n = dims[0];
  if (!(n >= 0) || n !== Math.floor(n)) throw new RangeError('Arithmetic operation resulted in an overflow.');
  var a = [];
  for (var i = 0; i < n; ++i) a.push(jagged ? null : value);
  return a;
};
J.mdget = function (a, at) {
  if (a instanceof MdArray) return a.data[offset(a, at)];
  return a[at[at.length - 1]];
};
J.mdset = function (a, at, v) {
  if (a instanceof MdArray) return a.data[offset(a, at)] = v;
  return a[at[at.length - 1]] = v;
};
Object.defineProperty(Array.prototype, 'Length', {
  get: function () { return this.length; }, configurable: true, enumerable: false});
define(Array.prototype, 'GetLength', function (d) {
  if (d !== 0) throw new RangeError('Index was outside the bounds of the array.');
  return this.length;
});

// --- .NET: namespaces, types and objects seen through proxies ----------------------------
var OP = {resolve: 1, get: 2, set: 3, invoke: 4, construct: 5, getIndex: 6, setIndex: 7,
          release: 8, text: 9, use: 10, siteMake: 12};
var slice = Array.prototype.slice;
function isIndex(key) { return /^[0-9]+$/.test(key); }
function call(op, args) { return J.net.apply(null, [op].concat(slice.call(args))); }
function release(t) { try { J.net(OP.release, t.$jscHandle); } catch (e) {} }
var objectTraps = {
  get: function (t, key) {
    if (typeof key === 'number') key = String(key);
    if (typeof key !== 'string') return undefined;
    if (key === '$jscHandle' || key === '$jscKind') return t[key];
    if (key === 'toString' || key === 'valueOf' || key === 'ToString' && t.$jscKind !== 6) {
      return function () {
        return arguments.length ? call(OP.invoke, [t, 'ToString'].concat(slice.call(arguments)))
                                : J.net(OP.text, t);
      };
    }
    if (isIndex(key)) return J.net(OP.getIndex, t, null, +key);
    if (Object.prototype.hasOwnProperty.call(t.methods, key)) return t.methods[key];
    var v = J.net(OP.get, t, key);
    if (v === J.methodMark) {
      v = function () { return call(OP.invoke, [t, key].concat(slice.call(arguments))); };
      t.methods[key] = v;
    }
    return v;
  },
  set: function (t, key, v) {
    if (typeof key === 'number') key = String(key);
    if (isIndex(key)) J.net(OP.setIndex, t, null, +key, v);
    else J.net(OP.set, t, key, v);
    return true;
  },
  has: function (t, key) { return key === '$jscHandle'; },
  construct: function (t, args) { return call(OP.construct, [t, null].concat(args)); },
  apply: function (t, self, args) {  // T(x): x as that type
    return args.length ? args[0] : undefined;
  }
};
var namespaceTraps = {
  get: function (t, key) {
    if (typeof key !== 'string') return undefined;
    if (key === 'toString') return function () { return t.name; };
    if (key === '$jscHandle') return undefined;
    if (key === '$jscKind') return 7;
    return J.resolve(t.name + '.' + key);
  }
};
J.methodMark = {};
J.wrap = function (handle, kind, name) {
  if (kind === 8) return J.methodMark;
  if (kind === 7) {
    var ns = {name: name};
    return new Proxy(ns, namespaceTraps);
  }
  // Types are constructible: their target is a function.
  var t = kind === 6 ? function () {} : {};
  t.$jscHandle = handle;
  t.$jscKind = kind;
  t.methods = {};
  Duktape.fin(t, release);
  return new Proxy(t, objectTraps);
};
var resolved = {};
J.resolve = function (full) {
  if (Object.prototype.hasOwnProperty.call(resolved, full)) return resolved[full];
  var r = J.net(OP.resolve, null, full);
  if (r !== undefined) resolved[full] = r;
  return r;
};
var loaded = false, noNet = false;
// A name no declaration of the source makes: a global, or a .NET namespace or type, by its
// full name or in an imported namespace.
J.name = function (x) {
  if (x in global) return global[x];
  if (Object.prototype.hasOwnProperty.call(resolved, x)) return resolved[x];
  var r;
  // Where .NET cannot run, a name it would have given is simply not defined.
  if (J.net && !noNet) {
    try {
      if (!loaded) {
        loaded = true;
        for (var i = 0; i < J.imports.length; ++i) J.net(OP.use, null, J.imports[i]);
      }
      r = J.resolve(x);
      for (var k = 0; r === undefined && k < J.imports.length; ++k) r = J.resolve(J.imports[k] + '.' + x);
    } catch (e) {
      if (e.name !== 'System.PlatformNotSupportedException') throw e;
      noNet = true;
    }
  }
  if (r === undefined) throw new ReferenceError(x + ' is not defined');
  resolved[x] = r;
  return r;
};
// A dotted path on a free name (System.Text): namespaces and types are kept once resolved;
// anything else (a global's property) is read each time.
var paths = {};
J.q = function (path) {
  if (Object.prototype.hasOwnProperty.call(paths, path)) return paths[path];
  var dot = path.lastIndexOf('.');
  var v = dot < 0 ? J.name(path) : J.q(path.substring(0, dot))[path.substring(dot + 1)];
  var kind = v !== null && (typeof v === 'object' || typeof v === 'function') ? v.$jscKind : 0;
  if (kind === 6 || kind === 7) paths[path] = v;
  return v;
};
// Call sites of T.m(...): the number of the .NET member they call, or -1 where path is not a
// .NET type with a method m (the call then goes the ordinary way). $jsc.sc, the native side,
// asks here once per site.
J.s = {};
// Where the native side is not installed: the ordinary call.
J.sc = function (id, path, name) {
  var o = J.q(path);
  return o[name].apply(o, slice.call(arguments, 3));
};
J.site = function (id, path, name) {
  var h = -1;
  try {
    var v = J.q(path);
    if (typeof v === 'function' && v.$jscKind === 6) h = J.net(OP.siteMake, v, name);
  } catch (e) {
    h = -1;
  }
  if (typeof h !== 'number') h = -1;
  J.s[id] = h;
  return h;
};
// A string is also a System.String, a number a System.Double.
['Clone', 'CompareTo', 'Contains', 'CopyTo', 'EndsWith', 'Equals', 'GetHashCode', 'GetType',
 'GetTypeCode', 'IndexOf', 'IndexOfAny', 'Insert', 'IsNormalized', 'LastIndexOf',
 'LastIndexOfAny', 'Normalize', 'PadLeft', 'PadRight', 'Remove', 'Replace', 'Split',
 'StartsWith', 'Substring', 'ToCharArray', 'ToLower', 'ToLowerInvariant', 'ToUpper',
 'ToUpperInvariant', 'Trim', 'TrimEnd', 'TrimStart', 'ToString'].forEach(function (n) {
  define(String.prototype, n, function () {
    return call(OP.invoke, [String(this), n].concat(slice.call(arguments)));
  });
});
Object.defineProperty(String.prototype, 'Length', {
  get: function () { return String(this).length; }, configurable: true, enumerable: false});
['ToString', 'CompareTo', 'Equals', 'GetType'].forEach(function (n) {
  define(Number.prototype, n, function () {
    return call(OP.invoke, [+this, n].concat(slice.call(arguments)));
  });
});
Object.defineProperty(global, '$jsc', {value: J, writable: false, configurable: false, enumerable: false});
})(this);
)js";
}

}  // namespace kx::dotnet::jsc
