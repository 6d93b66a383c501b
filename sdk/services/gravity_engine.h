#pragma once
#include <map>
#include <string>

#include "engine/core/service_locator.h"
#include "sdk/services/ge_ad_type.h"

namespace ZembraSDK {

// The wrapper of the outside analytics engine, reached as ZB::Gravity(). The
// engine itself is not part of this build: while the wrapper is switched off
// each report logs that it was refused; while on, reports go nowhere.
class GravityEngine {
 public:
  using Properties = std::map<std::string, std::string>;

  static GravityEngine& Instance();

  // The switch when the online configuration says nothing.
  bool IsOpenGravityEngine = true;
  bool IsDebug = false;

  // The online attribution record's isOpenGravity = 1 when login data with an
  // attribution record exists; otherwise IsOpenGravityEngine.
  bool IsOpen() const;

  void Init();
  void SendEvent(const std::string& eventName, const Properties& properties = {});
  void SendAdShowEventWithMiniGame(GEAdType adType, const std::string& adUnitId, const Properties& other = {});
  void SendAdShowEventWithNativeGame(const std::string& adUnionType, const std::string& placementId,
                                     const std::string& sourceId, GEAdType adType, const std::string& adNetworkType,
                                     double ecpm);
  void Flush() {}
  void SetSuperProperties(const Properties&) {}
  void UnsetSuperProperty(const std::string&) {}
  void ClearSuperProperties() {}
  // Nothing is kept, so there is nothing to return.
  Properties GetSuperProperties() const { return {}; }
  void UserSet(const Properties&) {}
  void UserSetOnce(const Properties&) {}
  void UserAdd(const std::string&, double) {}
  void UserUnset(const std::string&) {}
  void UserDelete() {}
  void InitWithWeChat() {}
  void InitWithTouTiao() {}
  void InitWithKuaiShou() {}

 private:
  friend class Engine::ServiceLocator;
  GravityEngine() = default;
  // Logs the refusal when switched off; true when the report may go on.
  bool Admit() const;
};

}  // namespace ZembraSDK
