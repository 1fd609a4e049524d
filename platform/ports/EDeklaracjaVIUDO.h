// The OSS return (VIU-DO) e-declaration classes of the suite (outside the system): version 1 for returns
// up to the first quarter of 2024, version 2 from the second; the OSS register view starts them.
#pragma once

#include <memory>
#include <string_view>

#include "platform/core/Value.h"
#include "platform/expr/Port.h"

namespace platform::ports::EDeklaracjaVIUDO {

inline constexpr std::string_view klasaV1 = "EDeklaracjaVIUDOv1";
inline constexpr std::string_view klasaV2 = "EDeklaracjaVIUDOv2";

inline const ConstructorPort<std::shared_ptr<Object>()> nowyV1{klasaV1};
inline const ConstructorPort<std::shared_ptr<Object>()> nowyV2{klasaV2};
// Taken from the register: the declaration fills itself from the OSS register of its quarter.
inline const InstanceMethodPort<void(bool zEwidencji)> ustawZEwidencjiV1{klasaV1, "lZEwidencji"};
inline const InstanceMethodPort<void(bool zEwidencji)> ustawZEwidencjiV2{klasaV2, "lZEwidencji"};
inline const InstanceMethodPort<void()> aktywujV1{klasaV1, "Aktywuj"};
inline const InstanceMethodPort<void()> aktywujV2{klasaV2, "Aktywuj"};

}  // namespace platform::ports::EDeklaracjaVIUDO
