#pragma once

#include <oleacc.h>
#include <windows.h>

// A display that a screen reader reads out when its text changes, also while
// the focus stays on a key: after 答 or 記 nothing else would tell the user
// the result. Windows 8 and later read a control's "live setting" from the
// annotation that IAccPropServices keeps for its window, and read the control
// out on EVENT_OBJECT_LIVEREGIONCHANGED; Windows 7 has neither the property
// nor the event's meaning, and ignores both.
//
// The annotation is made before the first announcement, not at start-up: it
// needs COM and oleacc on the window's thread, which a start would otherwise
// load for nothing (the names of Accessibility.cpp wait for a screen
// reader's first question for the same reason), and a screen reader only
// consults it on the event.

namespace noruka::win32 {

class PoliteLiveRegion {
public:
  explicit PoliteLiveRegion(HWND control) noexcept : control_(control) {}
  // Removes the annotation while the control still exists: the system keeps
  // it by the window's handle, which a later window may be given.
  ~PoliteLiveRegion();
  PoliteLiveRegion(const PoliteLiveRegion&) = delete;
  PoliteLiveRegion& operator=(const PoliteLiveRegion&) = delete;

  // Tells assistive technology that the control's text changed: marks the
  // control polite the first time, then raises the event. Safe on any system;
  // where the annotation cannot be made the event alone is raised, which a
  // screen reader without the property ignores.
  void Announce() noexcept;

  // What the system answered to the annotation: S_OK; the failure of creating
  // the annotation service or of setting the property (Wine 8 has the service
  // but answers E_NOTIMPL); CO_E_DLLNOTFOUND where ole32 does not load; S_FALSE
  // before the first announcement.
  HRESULT Annotation() const noexcept { return annotation_; }

private:
  void Annotate() noexcept;

  HWND control_;
  // The annotation service while the annotation stands.
  IAccPropServices* services_ = nullptr;
  HRESULT annotation_ = S_FALSE;
};

}  // namespace noruka::win32
