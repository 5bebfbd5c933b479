#pragma once
// GDI object wrappers. An object that created or attached a handle owns it and
// deletes it when it is destroyed (DeleteObject); FromHandle gives a temporary
// wrapper owned by the calling thread, which never deletes the handle and is freed
// once the handle is deleted.

#include "mfc/CObject.h"
#include "win32/Windows.h"

class CGdiObject : public CObject {
public:
    CGdiObject() = default;
    ~CGdiObject() override { DeleteObject(); }
    CGdiObject(const CGdiObject&) = delete;
    CGdiObject& operator=(const CGdiObject&) = delete;

    HGDIOBJ m_hObject = nullptr;
    [[nodiscard]] HGDIOBJ GetSafeHandle() const { return m_hObject; }
    operator HGDIOBJ() const { return m_hObject; }

    static CGdiObject* FromHandle(HGDIOBJ object);
    BOOL Attach(HGDIOBJ object);  // FALSE when this already holds one
    HGDIOBJ Detach();
    BOOL DeleteObject();  // FALSE when there is nothing to delete
    BOOL CreateStockObject(int index);
    int GetObject(int size, LPVOID buffer) const;
    [[nodiscard]] UINT GetObjectType() const;
};
