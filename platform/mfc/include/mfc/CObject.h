#pragma once
// CObject: the root of the class layer, and CRuntimeClass, the "create one of these"
// token that RUNTIME_CLASS names (AfxBeginThread uses it to make the thread object).

class CObject;

struct CRuntimeClass {
    const char* m_lpszClassName;
    CObject* (*m_pfnCreateObject)();
    [[nodiscard]] CObject* CreateObject() const { return m_pfnCreateObject ? m_pfnCreateObject() : nullptr; }
};

class CObject {
public:
    virtual ~CObject() = default;

protected:
    CObject() = default;
    CObject(const CObject&) = default;
    CObject& operator=(const CObject&) = default;
};

// Inside the class: DECLARE_DYNCREATE(CMyThread). In its .cpp:
// IMPLEMENT_DYNCREATE(CMyThread, CWinThread). RUNTIME_CLASS(CMyThread) then names a
// factory that makes the object with its default constructor (which may be protected).
#define DECLARE_DYNCREATE(class_name) \
public:                               \
    static CObject* CreateObject();   \
    static const CRuntimeClass* GetThisClass();

#define IMPLEMENT_DYNCREATE(class_name, base_class_name)                                 \
    CObject* class_name::CreateObject() { return new class_name; }                       \
    const CRuntimeClass* class_name::GetThisClass() {                                    \
        static const CRuntimeClass runtimeClass{#class_name, &class_name::CreateObject}; \
        return &runtimeClass;                                                            \
    }

#define RUNTIME_CLASS(class_name) (class_name::GetThisClass())
