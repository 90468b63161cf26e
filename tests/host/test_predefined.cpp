// velloc's predefined file read back by the engine: every declaration in it is registered in a
// fresh engine, which must accept each one and end up offering exactly what velloc offers.
#include <angelscript.h>
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "cli/host_engine.h"
#include "cli/plugin_loader.h"
#include "engine/script_api.h"
#include "lsp/predefined_file.h"
#include "lsp/reference_docs.h"

using namespace AngelScript;

namespace {

void nothing(asIScriptGeneric *) {}

void on_message(const asSMessageInfo *msg, void *) {
  ADD_FAILURE() << "engine: " << msg->section << " " << msg->message;
}

std::string trim(std::string s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\n')) s.erase(0, 1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\n')) s.pop_back();
  return s;
}

struct Statement {
  std::string head;                  // the text before '{', or the whole statement
  std::vector<std::string> members;  // what the braces hold, split at ';' (',' for an enum)
};

// The file's statements: comment lines dropped, blocks split into their members; quotes kept
// whole so that a default argument's text cannot cut a statement.
std::vector<Statement> statements(const std::string &text) {
  std::string code;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(pos, end - pos);
    if (trim(line).rfind("//", 0) != 0) code += line + "\n";
    pos = end + 1;
  }
  std::vector<Statement> out;
  Statement cur;
  std::string piece;
  int depth = 0;
  bool quoted = false;
  for (char c : code) {
    if (c == '"') quoted = !quoted;
    if (quoted) {
      piece += c;
      continue;
    }
    if (c == '{' && depth++ == 0) {
      cur.head = trim(piece);
      piece.clear();
      continue;
    }
    if (c == '}' && --depth == 0) {
      if (!trim(piece).empty()) cur.members.push_back(trim(piece));
      out.push_back(cur);
      cur = {};
      piece.clear();
      continue;
    }
    const bool enum_body = depth == 1 && cur.head.rfind("enum ", 0) == 0;
    if ((c == ';' && depth <= 1) || (c == ',' && enum_body)) {
      if (depth == 0)
        out.push_back({trim(piece), {}});
      else if (!trim(piece).empty())
        cur.members.push_back(trim(piece));
      piece.clear();
      continue;
    }
    piece += c;
  }
  EXPECT_EQ(depth, 0) << "unbalanced braces";
  EXPECT_TRUE(trim(piece).empty()) << "text after the last statement: " << piece;
  return out;
}

std::set<std::string> listing(asIScriptEngine *e, bool with_modules) {
  std::set<std::string> out;
  for (const kx::host::ApiItem &item : kx::host::script_api(e)) {
    if (!with_modules && !item.module.empty()) continue;
    out.insert(std::to_string(item.kind) + " " + item.owner + " | " + item.declaration);
  }
  return out;
}

class Predefined : public ::testing::Test {
 protected:
  void SetUp() override {
    engine_ = kx::host::create_engine({});
    ASSERT_NE(engine_, nullptr);
    ASSERT_TRUE(loader_.load(std::string(KX_BUILD_DIR) + "/lib/KESTRIX32.so", engine_))
        << loader_.error();
    text_ = kx::host::predefined_text(engine_, kx::host::ReferenceDocs(loader_));
    bare_ = asCreateScriptEngine();
    bare_->SetEngineProperty(asEP_ALLOW_UNSAFE_REFERENCES, 1);
    bare_->SetMessageCallback(asFUNCTION(on_message), nullptr, asCALL_CDECL);
  }
  void TearDown() override {
    if (bare_) bare_->ShutDownAndRelease();
    if (engine_) engine_->ShutDownAndRelease();
    loader_.unload();
  }

  // The type's flags in velloc's engine: the file says nothing of how a type is stored. (The
  // behaviours they call for are checked only when a script is built, which this engine never
  // does.)
  asQWORD flags_of(const std::string &name) const {
    const asITypeInfo *t = engine_->GetTypeInfoByName(name.c_str());
    if (!t) return asOBJ_REF | asOBJ_NOCOUNT;  // a class of the script library
    return t->GetFlags() & asOBJ_MASK_VALID_FLAGS;
  }

  void expect_ok(int r, const std::string &what) {
    EXPECT_GE(r, 0) << "the engine refused: " << what;
  }

  asIScriptEngine *engine_ = nullptr;
  asIScriptEngine *bare_ = nullptr;
  kx::host::PluginLoader loader_;
  std::string text_;
};

TEST_F(Predefined, EveryDeclarationRegistersAndTheEngineOffersTheSame) {
  const std::vector<Statement> all = statements(text_);
  ASSERT_FALSE(all.empty());
  // Pass 1: the types, so that every declaration after them can name any of them.
  struct Class {
    std::string name, registered;  // "array", "array<class T>"
    const Statement *statement;
  };
  std::vector<Class> classes;
  for (const Statement &s : all) {
    if (s.head.rfind("class ", 0) != 0) continue;
    std::string name = s.head.substr(6), registered = name;
    if (const size_t lt = name.find('<'); lt != std::string::npos) {
      registered = name.substr(0, lt) + "<class " + name.substr(lt + 1);
      name = name.substr(0, lt);
    }
    const asITypeInfo *t = engine_->GetTypeInfoByName(name.c_str());
    const asQWORD flags = flags_of(name);
    expect_ok(bare_->RegisterObjectType(registered.c_str(),
                                        (flags & asOBJ_VALUE) ? t->GetSize() : 0, flags),
              s.head);
    classes.push_back({name, registered, &s});
  }
  if (engine_->GetTypeInfoByName("array"))
    expect_ok(bare_->RegisterDefaultArrayType("array<T>"), "T[] as array<T>");
  const auto register_members = [&](const Class &c) {
    const asQWORD flags = flags_of(c.name);
    const std::string self = c.registered.find('<') == std::string::npos
                                 ? c.name
                                 : c.name + c.statement->head.substr(6 + c.name.size());
    for (const std::string &m : c.statement->members) {
      if (m.rfind("funcdef ", 0) == 0) {
        // "funcdef R name(...)" of the class: registered as "R Class::name(...)".
        const std::string d = m.substr(8);
        const size_t open = d.find('(');
        size_t start = d.rfind(' ', open) + 1;
        expect_ok(
            bare_->RegisterFuncdef((d.substr(0, start) + self + "::" + d.substr(start)).c_str()),
            m);
      } else if (m.rfind(c.name + "(", 0) == 0) {
        std::string params = m.substr(c.name.size() + 1);
        int r;
        if (flags & asOBJ_VALUE) {
          r = bare_->RegisterObjectBehaviour(c.name.c_str(), asBEHAVE_CONSTRUCT,
                                             ("void f(" + params).c_str(), asFUNCTION(nothing),
                                             asCALL_GENERIC);
        } else {
          if (flags & asOBJ_TEMPLATE) params = (params == ")" ? "int&in" : "int&in, ") + params;
          r = bare_->RegisterObjectBehaviour(self.c_str(), asBEHAVE_FACTORY,
                                             (self + "@ f(" + params).c_str(), asFUNCTION(nothing),
                                             asCALL_GENERIC);
        }
        expect_ok(r, c.name + ": " + m);
      } else if (m.find('(') != std::string::npos) {
        expect_ok(bare_->RegisterObjectMethod(self.c_str(), m.c_str(), asFUNCTION(nothing),
                                              asCALL_GENERIC),
                  c.name + ": " + m);
      } else {
        expect_ok(bare_->RegisterObjectProperty(self.c_str(), m.c_str(), 0), c.name + ": " + m);
      }
    }
  };
  // A template's members come before anything that names one of its instances ("string[]").
  for (const Class &c : classes)
    if (c.registered.find('<') != std::string::npos) register_members(c);
  for (const Statement &s : all) {
    if (s.head.rfind("enum ", 0) == 0) {
      const std::string name = s.head.substr(5);
      expect_ok(bare_->RegisterEnum(name.c_str()), s.head);
      for (const std::string &m : s.members) {
        const size_t eq = m.find(" = ");
        ASSERT_NE(eq, std::string::npos) << m;
        expect_ok(bare_->RegisterEnumValue(name.c_str(), m.substr(0, eq).c_str(),
                                           std::stoi(m.substr(eq + 3))),
                  m);
      }
    } else if (s.head.rfind("typedef ", 0) == 0) {
      const std::string d = s.head.substr(8);
      const size_t space = d.find(' ');
      expect_ok(bare_->RegisterTypedef(d.substr(space + 1).c_str(), d.substr(0, space).c_str()), d);
    } else if (s.head.rfind("funcdef ", 0) == 0) {
      expect_ok(bare_->RegisterFuncdef(s.head.substr(8).c_str()), s.head);
    }
  }
  for (const Class &c : classes)
    if (c.registered.find('<') == std::string::npos) register_members(c);
  static double storage[16];
  for (const Statement &s : all) {
    if (!s.members.empty() || s.head.find(' ') == std::string::npos) continue;
    if (s.head.rfind("typedef ", 0) == 0 || s.head.rfind("funcdef ", 0) == 0 ||
        s.head.rfind("class ", 0) == 0 || s.head.rfind("enum ", 0) == 0)
      continue;
    if (s.head.find('(') != std::string::npos)
      expect_ok(bare_->RegisterGlobalFunction(s.head.c_str(), asFUNCTION(nothing), asCALL_GENERIC),
                s.head);
    else
      expect_ok(bare_->RegisterGlobalProperty(s.head.c_str(), storage), s.head);
  }

  // What velloc offers, the script library's items taken as registered ones (the file cannot
  // say which module holds what: its comment says so).
  std::set<std::string> want;
  for (const kx::host::ApiItem &item : kx::host::script_api(engine_)) {
    std::string d = item.declaration;
    want.insert(std::to_string(item.kind) + " " + item.owner + " | " + d);
  }
  const std::set<std::string> got = listing(bare_, true);
  for (const std::string &w : want) EXPECT_TRUE(got.count(w)) << "missing from the file: " << w;
  for (const std::string &g : got) EXPECT_TRUE(want.count(g)) << "not offered by velloc: " << g;
  EXPECT_EQ(bare_->GetGlobalPropertyCount(), engine_->GetGlobalPropertyCount());
}

TEST_F(Predefined, DescriptionsStandAboveTheirDeclarations) {
  // Two the reference describes, one of the host and one of the plug-in.
  EXPECT_NE(text_.find("// Writes the text and a newline to standard output.\nvoid print("),
            std::string::npos);
  const size_t getcwd = text_.find("\nint _getcwd(");
  ASSERT_NE(getcwd, std::string::npos);
  const size_t above = text_.rfind("\n//", getcwd - 1);
  EXPECT_NE(above, std::string::npos);
  EXPECT_EQ(text_.find('\n', above + 1), getcwd) << "no description right above _getcwd";
}

}  // namespace
