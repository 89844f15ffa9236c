// CImagePage: capturing a picture and inserting its actions.
#include "editor/image_page_win32.h"

#include <algorithm>

#include "base/com_scope_win32.h"
#include "editor/combo_box_win32.h"
#include "editor/image_actions.h"
#include "editor/screen_snip_overlay_win32.h"
#include "base/text_util.h"

namespace {

// In the order of ImageAction.
const char* const kActions[] = {"Wait for image", "Move mouse to image", "If image on screen"};
// The tolerance typed here is stored with the picture in its RobotImage, kept within 0 to 255.
constexpr NumericRange kToleranceRange{0, 255};
// The time-out in seconds runs from 1 up to a day (24 × 60 × 60 = 86400).
constexpr NumericRange kTimeoutRange{1, 86400};
constexpr long long kStartingTimeout = 30;
// How long the windows below the hidden editor get to draw themselves before the screen is
// frozen; other programs draw on their own threads, so there is nothing to wait on.
constexpr DWORD kRepaintMs = 300;
// The preview's zoom is the smallest of the box's width ratio, its height ratio and this cap. For
// example, a 20 x 10 capture in a 200 x 150 box gets min(10, 15, 4) = 4 and is drawn 80 x 40.
constexpr int kLargestPreviewZoom = 4;

// Handles this thread's messages for up to kRepaintMs, sleeping in MsgWaitForMultipleObjects until
// input arrives or the time left runs out. If a WM_QUIT is taken off the queue, it is posted again
// so the main loop still ends, and the wait stops early.
void LetOthersRepaint() {
  const DWORD start = GetTickCount();
  // DWORD subtraction is unsigned, so the elapsed time stays right even when GetTickCount wraps
  // around.
  for (DWORD elapsed = 0; elapsed < kRepaintMs; elapsed = GetTickCount() - start) {
    MsgWaitForMultipleObjects(0, nullptr, FALSE, kRepaintMs - elapsed, QS_ALLINPUT);
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
      if (message.message == WM_QUIT) {
        PostQuitMessage(static_cast<int>(message.wParam));
        return;
      }
      TranslateMessage(&message);
      DispatchMessageA(&message);
    }
  }
}

}  // namespace

// The preview control is owner-drawn: its WM_DRAWITEM is answered here, and every other message,
// the colour messages included, goes to InputPage.
INT_PTR CImagePage::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_DRAWITEM && wParam == IDC_IMAGE_PREVIEW) {
    DrawPreview(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
    return TRUE;
  }
  return InputPage::HandleMessage(message, wParam, lParam);
}

// Both number fields get their ranges, and the time-out starts at 30 seconds. The actions are
// filled in ImageAction order, so a list index converts straight to an ImageAction. EnableTimeout
// then sets the time-out field for the first selection.
bool CImagePage::OnInitDialog() {
  m_tolerance.Attach(Item(IDC_IMAGE_TOLERANCE), kToleranceRange, CNumEdit::Empty::kShowsValue);
  m_timeout.Attach(Item(IDC_IMAGE_TIMEOUT), kTimeoutRange, CNumEdit::Empty::kShowsValue);
  m_timeout.SetValue(kStartingTimeout);
  FillComboBox(Item(IDC_IMAGE_ACTION), kActions);
  EnableTimeout();
  return true;
}

bool CImagePage::OnCommand(int id) {
  switch (id) {
    case IDC_IMAGE_CAPTURE:
      OnCapture();
      return true;
    case IDC_IMAGE_INSERT:
      OnInsert();
      return true;
    case IDC_IMAGE_ACTION:
      EnableTimeout();
      return true;
    default:
      return false;
  }
}

// Only the wait has a time-out.
void CImagePage::EnableTimeout() {
  // CB_GETCURSEL gives CB_ERR (-1) when nothing is selected. That is not kWaitFor, so the time-out
  // field is then disabled.
  const auto action =
      static_cast<ImageAction>(SendMessageA(Item(IDC_IMAGE_ACTION), CB_GETCURSEL, 0, 0));
  EnableWindow(Item(IDC_IMAGE_TIMEOUT), action == ImageAction::kWaitFor);
}

// The editor is hidden so that it is not part of the frozen screen. It is shown and brought
// forward again on every path before any message box appears, so the warnings open over it.
void CImagePage::OnCapture() {
  HWND editor = Editor().EditorWindow();
  ShowWindow(editor, SW_HIDE);
  LetOthersRepaint();
  ScreenPicture screen;
  const bool captured = CaptureVirtualScreen(screen);
  std::optional<RECT> chosen;
  if (captured) {
    ScreenSnipOverlay overlay;
    chosen = overlay.Pick(GetModuleHandleA(nullptr), screen);
  }
  ShowWindow(editor, SW_SHOW);
  SetForegroundWindow(editor);
  if (!captured) {
    ShowMessage("The screen could not be read.", MB_OK | MB_ICONWARNING);
    return;
  }
  // Pressing Escape keeps the earlier capture and its m_storedAs.
  if (!chosen) return;  // the user pressed Escape: the earlier picture stays
  ScreenPicture picture = CutOut(screen, *chosen);
  ComScope com;
  std::string png = EncodePng(picture);
  if (png.empty()) {
    ShowMessage("The picture could not be encoded.", MB_OK | MB_ICONWARNING);
    return;
  }
  // The new picture replaces the old one only after it has been encoded. Clearing m_storedAs makes
  // the next Insert store this capture instead of treating it as already held.
  m_capture = std::move(picture);
  m_capturePng = std::move(png);
  m_storedAs.clear();
  SetItemText(IDC_IMAGE_SIZE, std::to_string(m_capture.m_width) + " x " +
                                  std::to_string(m_capture.m_height) + " pixels, at " +
                                  std::to_string(m_capture.m_left) + ", " +
                                  std::to_string(m_capture.m_top));
  // Only the names of pictures that some line still quotes are taken. If Image1 is stored but no
  // line uses it, Image1 is offered again, and OnInsert drops the unused picture before storing.
  SetItemText(IDC_IMAGE_NAME,
              FreeImageName(ImagesInUse(Editor().Images(), Editor().ActionLines())));
  InvalidateRect(Item(IDC_IMAGE_PREVIEW), nullptr, TRUE);
}

void CImagePage::OnInsert() {
  const std::string name = ItemText(IDC_IMAGE_NAME);
  std::vector<RobotImage>& images = Editor().Images();
  // The robot's pictures are trimmed, in place, to those the lines use, so a name whose picture
  // was left unused is free again before the decision.
  images = ImagesInUse(images, Editor().ActionLines());
  const ImageInsert insert = DecideImageInsert(name, !m_capturePng.empty(), m_storedAs, images);
  if (insert.m_kind == ImageInsert::Kind::kRefuse) {
    ShowMessage(insert.m_message, MB_OK | MB_ICONWARNING);
    SetFocus(Item(IDC_IMAGE_NAME));
    return;
  }
  const int tolerance = static_cast<int>(m_tolerance.Value());
  // After a store, m_storedAs holds the name, so a second Insert under the same name only adds
  // lines. The else branch gives the typed tolerance to each picture with that name, whatever its
  // letter case.
  if (insert.m_kind == ImageInsert::Kind::kStoreCapture) {
    images.push_back({name, m_capturePng, tolerance});
    m_storedAs = name;
  } else {
    for (RobotImage& image : images) {
      if (EqualsNoCase(image.m_name, name)) image.m_tolerance = tolerance;
    }
  }
  const auto action =
      static_cast<ImageAction>(SendMessageA(Item(IDC_IMAGE_ACTION), CB_GETCURSEL, 0, 0));
  // The lines are inserted in the order ImageActionLines gives them; the If action gives three.
  for (const ActionLine& line : ImageActionLines(action, name, m_timeout.Value()))
    Editor().InsertActionLine(line);
}

// The picture whole and centred, shrunk to fit, or grown up to four times when it is small.
void CImagePage::DrawPreview(const DRAWITEMSTRUCT& item) const {
  const RECT& box = item.rcItem;
  FillRect(item.hDC, &box, GetSysColorBrush(COLOR_BTNFACE));
  // With nothing captured yet, only the button-face background is drawn.
  if (m_capture.m_width <= 0 || m_capture.m_height <= 0) return;
  const int boxWidth = box.right - box.left;
  const int boxHeight = box.bottom - box.top;
  // Example: a 400 x 100 capture in a 200 x 150 box gives min(0.5, 1.5, 4) = 0.5. It is drawn 200
  // x 50 and placed 50 pixels down to centre it.
  const double zoom = std::min({static_cast<double>(boxWidth) / m_capture.m_width,
                                static_cast<double>(boxHeight) / m_capture.m_height,
                                static_cast<double>(kLargestPreviewZoom)});
  // The floor of 1 keeps a very thin capture visible after shrinking.
  const int width = std::max(1, static_cast<int>(m_capture.m_width * zoom));
  const int height = std::max(1, static_cast<int>(m_capture.m_height * zoom));
  const BITMAPINFO info = m_capture.DrawingInfo();
  // HALFTONE blends pixels when shrinking, and COLORONCOLOR keeps them sharp when enlarging. After
  // HALFTONE the brush origin must be reset, which the next line does.
  SetStretchBltMode(item.hDC, zoom < 1 ? HALFTONE : COLORONCOLOR);
  SetBrushOrgEx(item.hDC, 0, 0, nullptr);
  StretchDIBits(item.hDC, box.left + (boxWidth - width) / 2, box.top + (boxHeight - height) / 2,
                width, height, 0, 0, m_capture.m_width, m_capture.m_height,
                m_capture.m_bytes.data(), &info, DIB_RGB_COLORS, SRCCOPY);
}
