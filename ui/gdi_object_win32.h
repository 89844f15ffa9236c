// GdiObject: a GDI object (bitmap, brush, font) owned by one holder and deleted with it.
// User-interface thread only.
#pragma once

#include <windows.h>

#include <memory>
#include <type_traits>

struct GdiObjectDeleter {
  void operator()(HGDIOBJ object) const { DeleteObject(object); }
};

template <class GdiHandle>
using GdiObject = std::unique_ptr<std::remove_pointer_t<GdiHandle>, GdiObjectDeleter>;
