#include "repl/repl_carry_over.h"

#include <angelscript.h>
#include <angelscript/scriptany.h>
#include <angelscript/scriptarray.h>
#include <angelscript/scriptdictionary.h>
#include <angelscript/scripthandle.h>
#include <angelscript/serializer.h>

#include "engine/script_engine.h"

using namespace AngelScript;

namespace kx::host {
namespace {

struct StringCopy : CUserType {
  void Store(CSerializedValue *val, void *ptr) override {
    val->SetUserData(new std::string(*static_cast<std::string *>(ptr)));
  }
  void Restore(CSerializedValue *val, void *ptr) override {
    *static_cast<std::string *>(ptr) = *static_cast<std::string *>(val->GetUserData());
  }
  void CleanupUserData(CSerializedValue *val) override {
    delete static_cast<std::string *>(val->GetUserData());
  }
};

// Elements are carried one by one, so that arrays of script objects get objects of the new
// classes.
struct ArrayCopy : CUserType {
  void Store(CSerializedValue *val, void *ptr) override {
    auto *a = static_cast<CScriptArray *>(ptr);
    for (asUINT i = 0; i < a->GetSize(); ++i)
      val->m_children.push_back(new CSerializedValue(val, "", "", a->At(i), a->GetElementTypeId()));
  }
  void Restore(CSerializedValue *val, void *ptr) override {
    auto *a = static_cast<CScriptArray *>(ptr);
    a->Resize(static_cast<asUINT>(val->m_children.size()));
    for (size_t i = 0; i < val->m_children.size(); ++i)
      val->m_children[i]->Restore(a->At(static_cast<asUINT>(i)), a->GetElementTypeId());
  }
};

// Registered types stay the same across a rebuild, so their values can be assigned: a value type
// (ref) is copied until it is assigned to the new variable.
template <typename T>
struct ValueCopy : CUserType {
  void Store(CSerializedValue *val, void *ptr) override {
    auto *copy = new T(*static_cast<T *>(ptr));
    val->SetUserData(copy);
  }
  void Restore(CSerializedValue *val, void *ptr) override {
    *static_cast<T *>(ptr) = *static_cast<T *>(val->GetUserData());
  }
  void CleanupUserData(CSerializedValue *val) override {
    delete static_cast<T *>(val->GetUserData());
  }
};

// Reference-counted ones (dictionary, any): the old object is kept until its contents are
// assigned to the new one.
template <typename T>
struct SharedCopy : CUserType {
  void Store(CSerializedValue *val, void *ptr) override {
    auto *old = static_cast<T *>(ptr);
    old->AddRef();
    val->SetUserData(old);
  }
  void Restore(CSerializedValue *val, void *ptr) override {
    *static_cast<T *>(ptr) = *static_cast<T *>(val->GetUserData());
  }
  void CleanupUserData(CSerializedValue *val) override {
    static_cast<T *>(val->GetUserData())->Release();
  }
};

// The serializer reports a type it cannot copy through the engine's messages.
void collect(const asSMessageInfo *msg, void *param) {
  if (msg->type == asMSGTYPE_ERROR)
    static_cast<std::vector<std::string> *>(param)->push_back(msg->message);
}

}  // namespace

std::vector<std::string> carry_over_variables(asIScriptModule *from, asIScriptModule *to) {
  asIScriptEngine *engine = from->GetEngine();
  std::vector<std::string> problems;
  {
    CSerializer s;  // owns the copiers it is given
    s.AddUserType(new StringCopy, "string");
    s.AddUserType(new ArrayCopy, "array");
    s.AddUserType(new ValueCopy<CScriptHandle>, "ref");
    s.AddUserType(new SharedCopy<CScriptDictionary>, "dictionary");
    s.AddUserType(new SharedCopy<CScriptAny>, "any");
    engine->SetMessageCallback(asFUNCTION(collect), &problems, asCALL_CDECL);
    s.Store(from);
    s.Restore(to);
  }
  set_default_message_callback(engine);
  return problems;
}

}  // namespace kx::host
