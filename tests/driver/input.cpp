// Synthetic keyboard and mouse input, and reading the cursor and the screen.
#include "driver.h"

namespace driver {

namespace {

// Only the virtual key is set; the scan code stays 0.
INPUT KeyInput(WORD virtualKey, bool up) {
  INPUT input{};
  input.type = INPUT_KEYBOARD;
  input.ki.wVk = virtualKey;
  input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
  return input;
}

INPUT MouseInput(DWORD flags) {
  INPUT input{};
  input.type = INPUT_MOUSE;
  input.mi.dwFlags = flags;
  return input;
}

// All downs go in the given order, then all ups in reverse, in one SendInput call, so {CTRL,
// SHIFT, S} becomes CTRL, SHIFT, S down, then S, SHIFT, CTRL up. It succeeds only if every event
// was inserted.
bool SendChord(const std::vector<WORD>& virtualKeys) {
  std::vector<INPUT> inputs;
  for (WORD key : virtualKeys) inputs.push_back(KeyInput(key, false));
  for (auto key = virtualKeys.rbegin(); key != virtualKeys.rend(); ++key)
    inputs.push_back(KeyInput(*key, true));
  const UINT count = static_cast<UINT>(inputs.size());
  return SendInput(count, inputs.data(), sizeof(INPUT)) == count;
}

// A move of the pointer to a screen point.
INPUT PlaceInput(int x, int y) {
  // Absolute moves take coordinates normalised to 0..65535 across the primary screen. On a screen
  // 1920 pixels wide, x 959 maps to MulDiv(959, 65535, 1919) = 32750, and x 1919 maps to 65535.
  INPUT place = MouseInput(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE);
  place.mi.dx = MulDiv(x, 65535, GetSystemMetrics(SM_CXSCREEN) - 1);
  place.mi.dy = MulDiv(y, 65535, GetSystemMetrics(SM_CYSCREEN) - 1);
  return place;
}

// The screen's bottom-right corner, where no window of the program appears.
POINT ParkingPlace() {
  // The last pixel in each direction, hence the minus one.
  return {GetSystemMetrics(SM_CXSCREEN) - 1, GetSystemMetrics(SM_CYSCREEN) - 1};
}

// Past Wine's 100 ms, after which GetCursorPos reads the X server's pointer.
constexpr ULONGLONG kXServerReadAfterMs = 150;

}  // namespace

// Down and up go in one call, so no other input can come between them.
bool PressKey(WORD virtualKey) {
  INPUT inputs[] = {KeyInput(virtualKey, false), KeyInput(virtualKey, true)};
  return SendInput(2, inputs, sizeof(INPUT)) == 2;
}

// Unlike PressChordAt, this does not wait for the new position to settle.
bool PressChord(const std::vector<WORD>& virtualKeys) {
  return ParkPointer() && SendChord(virtualKeys);
}

bool PressChordAt(int x, int y, const std::vector<WORD>& virtualKeys) {
  // The hotkey reads the pointer when it arrives: it must find it there, not at an older place
  // the X server still reports.
  return MovePointerSettled(x, y) && SendChord(virtualKeys);
}

// SetCursorPos comes first, so the pointer is already in place when the batch arrives.
bool ClickAt(int x, int y) {
  if (!SetCursorPos(x, y)) return false;
  // The buttons carry the place too: Wine may otherwise take them where the pointer was before.
  INPUT inputs[] = {PlaceInput(x, y), MouseInput(MOUSEEVENTF_LEFTDOWN),
                    MouseInput(MOUSEEVENTF_LEFTUP)};
  return SendInput(3, inputs, sizeof(INPUT)) == 3;
}

// A single event, so a caller that sends a down must send the matching up itself.
bool SendKey(WORD virtualKey, bool up) {
  INPUT input = KeyInput(virtualKey, up);
  return SendInput(1, &input, sizeof(INPUT)) == 1;
}

// The drag moves in 8 steps, each at fromX + dx * step / 8 with integer division. From (0,0) to
// (80,40), step 1 goes to (10,5) and step 8 ends exactly at (80,40).
bool DragFromTo(int fromX, int fromY, int toX, int toY) {
  if (!SetCursorPos(fromX, fromY)) return false;
  INPUT down[] = {PlaceInput(fromX, fromY), MouseInput(MOUSEEVENTF_LEFTDOWN)};
  // If the button-down is not fully inserted, the drag stops before any move.
  if (SendInput(2, down, sizeof(INPUT)) != 2) return false;
  constexpr int kSteps = 8;
  for (int step = 1; step <= kSteps; ++step) {
    Sleep(20);  // room for the target to see each move
    INPUT move[] = {
        PlaceInput(fromX + (toX - fromX) * step / kSteps, fromY + (toY - fromY) * step / kSteps)};
    if (SendInput(1, move, sizeof(INPUT)) != 1) return false;
  }
  // The final pause and the up event, which repeats the end point, give the target its last move
  // before the release.
  Sleep(20);
  INPUT up[] = {PlaceInput(toX, toY), MouseInput(MOUSEEVENTF_LEFTUP)};
  return SendInput(2, up, sizeof(INPUT)) == 2;
}

bool ParkPointer() {
  const POINT corner = ParkingPlace();
  return SetCursorPos(corner.x, corner.y) != FALSE;
}

// Succeeds only once more than 150 ms have passed and GetCursorPos reads back exactly (x, y). If
// WaitUntil times out first, it returns false.
bool MovePointerSettled(int x, int y) {
  if (!SetCursorPos(x, y)) return false;
  const ULONGLONG movedAt = GetTickCount64();
  return WaitUntil([&] {
    const POINT now = CursorPosition();
    return GetTickCount64() - movedAt > kXServerReadAfterMs && now.x == x && now.y == y;
  });
}

bool ParkPointerSettled() {
  const POINT corner = ParkingPlace();
  return MovePointerSettled(corner.x, corner.y);
}

// If GetCursorPos fails, the point stays {0, 0}.
POINT CursorPosition() {
  POINT point{};
  GetCursorPos(&point);
  return point;
}

unsigned PixelAt(int x, int y) {
  HDC screen = GetDC(nullptr);
  COLORREF colour = GetPixel(screen, x, y);
  ReleaseDC(nullptr, screen);
  return (GetRValue(colour) << 16) | (GetGValue(colour) << 8) | GetBValue(colour);
}

// Captures only the primary screen, whose size comes from SM_CXSCREEN and SM_CYSCREEN, into a
// 24-bit bottom-up bitmap file.
bool SaveScreenshot(const std::string& path) {
  const int width = GetSystemMetrics(SM_CXSCREEN);
  const int height = GetSystemMetrics(SM_CYSCREEN);
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
  HGDIOBJ old = SelectObject(memory, bitmap);
  BitBlt(memory, 0, 0, width, height, screen, 0, 0, SRCCOPY);
  // The bitmap is selected out of the memory DC before GetDIBits reads it; GetDIBits requires that
  // the bitmap not be selected into a DC.
  SelectObject(memory, old);
  BITMAPINFOHEADER info = {};
  info.biSize = sizeof info;
  info.biWidth = width;
  // A positive height asks for rows from the bottom up, the order a BMP file stores.
  info.biHeight = height;
  info.biPlanes = 1;
  info.biBitCount = 24;
  // Each row is padded to a multiple of 4 bytes: a width of 1366 gives 4098 bytes, rounded up to
  // 4100.
  const int rowBytes = (width * 3 + 3) / 4 * 4;
  std::string pixels(static_cast<std::size_t>(rowBytes) * static_cast<std::size_t>(height), '\0');
  const int rows = GetDIBits(memory, bitmap, 0, static_cast<UINT>(height), &pixels[0],
                             reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
  // The GDI objects are released first, so a short read does not leak them.
  if (rows != height) return false;
  BITMAPFILEHEADER file = {};
  file.bfType = 0x4D42;  // "BM"
  // With 24 bits per pixel there is no colour table, so the pixels start right after the two
  // headers.
  file.bfOffBits = sizeof file + sizeof info;
  file.bfSize = static_cast<DWORD>(file.bfOffBits + pixels.size());
  return WriteWholeFile(path, std::string(reinterpret_cast<const char*>(&file), sizeof file) +
                                  std::string(reinterpret_cast<const char*>(&info), sizeof info) +
                                  pixels);
}

}  // namespace driver
