#include "window/LiveRegion.h"

#include "shell/Com.h"

// COM comes from ole32 in the system folder (shell/Com.h), as for the
// accessible names: the import table names no COM library, and oleacc,
// which serves the annotation, is found by COM through its registration in
// the system folder, never beside the program.

namespace noruka::win32 {

namespace {

// The identifiers as Windows 8's headers give them; the program is built
// against no library that defines them.
constexpr CLSID kAccPropServicesClass = {
    0xb5f8350b, 0x0548, 0x48b1, {0xa6, 0xee, 0x88, 0xbd, 0x00, 0xb4, 0xa5, 0xe7}};
constexpr IID kAccPropServicesInterface = {
    0x6e26e776, 0x04f0, 0x495d, {0x80, 0xe4, 0x33, 0x30, 0x35, 0x2e, 0x31, 0x69}};
// LiveSetting_Property_GUID; its value is a VT_I4 of UI Automation's
// LiveSetting: 0 off, 1 polite, 2 assertive.
constexpr MSAAPROPID kLiveSettingProperty = {
    0xc12bcd8e, 0x2a8e, 0x4950, {0x8a, 0xe7, 0x36, 0x25, 0x11, 0x1d, 0x58, 0xeb}};
constexpr LONG kPolite = 1;
// OBJID_CLIENT as the annotation functions take it: a DWORD, where the
// header gives a negative LONG.
constexpr DWORD kClientObject = static_cast<DWORD>(OBJID_CLIENT);
// EVENT_OBJECT_LIVEREGIONCHANGED, Windows 8's.
constexpr DWORD kLiveRegionChanged = 0x8019;

}  // namespace

PoliteLiveRegion::~PoliteLiveRegion() {
  if (services_ == nullptr) return;
  MSAAPROPID property = kLiveSettingProperty;
  services_->ClearHwndProps(control_, kClientObject, CHILDID_SELF, &property, 1);
  services_->Release();
}

void PoliteLiveRegion::Announce() noexcept {
  if (control_ == nullptr || !IsWindow(control_)) return;
  if (annotation_ == S_FALSE) Annotate();
  NotifyWinEvent(kLiveRegionChanged, control_, OBJID_CLIENT, CHILDID_SELF);
}

void PoliteLiveRegion::Annotate() noexcept {
  const Com& com = ComOfTheWindowThread();
  if (!com.entered || com.createInstance == nullptr) {
    annotation_ = CO_E_DLLNOTFOUND;
    return;
  }
  IAccPropServices* services = nullptr;
  annotation_ = com.createInstance(kAccPropServicesClass, nullptr, CLSCTX_INPROC_SERVER,
                                   kAccPropServicesInterface, reinterpret_cast<void**>(&services));
  if (FAILED(annotation_) || services == nullptr) {
    if (SUCCEEDED(annotation_)) annotation_ = E_NOINTERFACE;
    return;
  }
  VARIANT polite{};
  polite.vt = VT_I4;
  polite.lVal = kPolite;
  annotation_ = services->SetHwndProp(control_, kClientObject, CHILDID_SELF, kLiveSettingProperty, polite);
  if (FAILED(annotation_)) {
    services->Release();
    return;
  }
  annotation_ = S_OK;
  services_ = services;
}

}  // namespace noruka::win32
