// The Windows Imaging Component factory that decodes and encodes pictures. Header only; the
// calling thread must have COM started (ComScope).
#pragma once

#include <windows.h>

#include <wincodec.h>

#include "base/com_ptr_win32.h"

// Null when the component is missing.
inline ComPtr<IWICImagingFactory> CreateImagingFactory() {
  return Made<IWICImagingFactory>([](IWICImagingFactory** out) {
    return CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                            IID_IWICImagingFactory, reinterpret_cast<void**>(out));
  });
}
