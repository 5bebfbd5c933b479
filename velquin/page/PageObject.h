#pragma once
// The storage of a page object, in the page's own header; the program's page table
// constructs the pages in its order before the program starts and destroys them in
// reverse after it ends, so their order never depends on the order in which files
// are initialised. The storage is constant-initialised: a name bound to the page is
// valid from the start, the page itself once the table has constructed it.
//
//   inline constinit PageObject<CInfoPage> InfoPageObject;
//   inline constinit CInfoPage& InfoPage = InfoPageObject.Get();

#include <memory>

class CPage;

class PageObjectBase {
public:
    virtual void Construct() = 0;
    virtual void Destroy() = 0;
    virtual CPage& Page() = 0;

protected:
    ~PageObjectBase() = default;
};

template <class PageClass>
class PageObject final : public PageObjectBase {
public:
    constexpr PageObject() : m_none{} {}
    // The table destroys the page; the storage outlives it.
    ~PageObject() {}
    PageObject(const PageObject&) = delete;
    PageObject& operator=(const PageObject&) = delete;

    constexpr PageClass& Get() { return m_page; }

    void Construct() override { std::construct_at(&m_page); }
    void Destroy() override { std::destroy_at(&m_page); }
    CPage& Page() override { return m_page; }

private:
    struct None {};
    union {
        None m_none;
        PageClass m_page;
    };
};
