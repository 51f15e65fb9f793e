// CObject: the root of the class library's objects, with optional run-time
// class records for IsKindOf and dynamic creation.
#pragma once

#include <windows.h>

// Declared ahead because CRuntimeClass uses CObject pointers before the class itself is defined.
class CObject;

struct CRuntimeClass
{
    LPCSTR m_lpszClassName;
    int m_nObjectSize;
    // Null for a class set up with IMPLEMENT_DYNAMIC; IMPLEMENT_DYNCREATE stores the class's own
    // CreateObject here.
    CObject* (*m_pfnCreateObject)();
    // Points to the record of the base class named in the macro, so the records form a chain
    // towards the root.
    CRuntimeClass* m_pBaseClass;

    // NULL for a class without dynamic creation.
    CObject* CreateObject() const;
    BOOL IsDerivedFrom(const CRuntimeClass* base) const;
};

class CObject
{
  public:
    virtual ~CObject() = default;
    // A class that does not use the macros inherits this from its nearest base that does, and so
    // reports that base's record.
    virtual CRuntimeClass* GetRuntimeClass() const;
    BOOL IsKindOf(const CRuntimeClass* cls) const;

    static CRuntimeClass classCObject;

  protected:
    CObject() = default;

  public:
    // Objects of the library own windows, handles and files: never copied.
    CObject(const CObject&) = delete;
    CObject& operator=(const CObject&) = delete;
};

// Pastes the record's name together: RUNTIME_CLASS(CMenu) becomes (&CMenu::classCMenu).
#define RUNTIME_CLASS(cls) (&cls::class##cls)

// Leaves the access at public, so a class must state its own access again after the macro.
#define DECLARE_DYNAMIC(cls)                                                                                 \
  public:                                                                                                    \
    static CRuntimeClass class##cls;                                                                         \
    CRuntimeClass* GetRuntimeClass() const override;

// The initialiser holds only constants and addresses. The records are therefore ready before
// constructors of global objects run, whatever the order of the source files.
#define IMPLEMENT_RUNTIMECLASS(cls, base, create)                                                            \
    CRuntimeClass cls::class##cls = {#cls, static_cast<int>(sizeof(cls)), create, RUNTIME_CLASS(base)};      \
    CRuntimeClass* cls::GetRuntimeClass() const                                                              \
    {                                                                                                        \
        return RUNTIME_CLASS(cls);                                                                           \
    }

#define IMPLEMENT_DYNAMIC(cls, base) IMPLEMENT_RUNTIMECLASS(cls, base, nullptr)

#define DECLARE_DYNCREATE(cls)                                                                               \
    DECLARE_DYNAMIC(cls)                                                                                     \
    static CObject* CreateObject();

// The class needs a constructor that takes no arguments. The object comes from new and belongs to
// the caller.
#define IMPLEMENT_DYNCREATE(cls, base)                                                                       \
    CObject* cls::CreateObject()                                                                             \
    {                                                                                                        \
        return new cls;                                                                                      \
    }                                                                                                        \
    IMPLEMENT_RUNTIMECLASS(cls, base, cls::CreateObject)
