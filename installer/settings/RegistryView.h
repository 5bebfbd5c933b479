#pragma once
namespace installer {

// The 64-bit registry view when the definition's INSTALLAS64BIT is on and Windows is
// 64-bit, otherwise the default view.
void SelectRegistryAccess();

}  // namespace installer
