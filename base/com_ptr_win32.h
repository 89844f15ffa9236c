// ComPtr: a COM interface pointer that releases its object when it goes, and Made, which takes the
// pointer a creating call fills in. Header only; as thread-bound as the objects it holds.
#pragma once

#include <windows.h>

#include <memory>

struct ComRelease {
  void operator()(IUnknown* object) const { object->Release(); }
};

template <class Interface>
using ComPtr = std::unique_ptr<Interface, ComRelease>;

// Creates a COM object through `create`, which fills an interface pointer and returns an HRESULT;
// null when it fails.
template <class Interface, class Create>
ComPtr<Interface> Made(Create create) {
  Interface* made = nullptr;
  if (FAILED(create(&made)) || made == nullptr) return nullptr;
  return ComPtr<Interface>(made);
}
