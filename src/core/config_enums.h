#pragma once
// The enumerations the configuration assets carry. 32-bit with fixed numbers: assets may store
// either the name or the number.

#include <cstdint>

#include "platform/field_codec.h"

namespace Brightwick::Casual::SDK {

// Which currencies the game shows; key features (prize machine) need Keys or CoinsAndKeys.
enum class CurrencyTypeEnum : int32_t { NoCurrency = 0, Coins = 1, Keys = 2, CoinsAndKeys = 3 };

// What the win window offers for a rewarded ad.
enum class WinAdsMechanicType : int32_t { None = 0, CoinsMultiply = 1, Accumulation = 2, BothMechanics = 3 };

// What the lose window offers for a rewarded ad.
enum class LoseAdsMechanicType : int32_t { None = 0, Skip = 1, Revive = 2 };

// Kind of level-progress display.
enum class ProgressTypeEnum : int32_t { None = 0, ProgressBar = 1, Semaphore = 2 };

}  // namespace Brightwick::Casual::SDK

YEWFIELD_ENUM_NAMES(Brightwick::Casual::SDK::CurrencyTypeEnum,
                    {{Brightwick::Casual::SDK::CurrencyTypeEnum::NoCurrency, "NoCurrency"},
                     {Brightwick::Casual::SDK::CurrencyTypeEnum::Coins, "Coins"},
                     {Brightwick::Casual::SDK::CurrencyTypeEnum::Keys, "Keys"},
                     {Brightwick::Casual::SDK::CurrencyTypeEnum::CoinsAndKeys, "CoinsAndKeys"}});
YEWFIELD_ENUM_NAMES(Brightwick::Casual::SDK::WinAdsMechanicType,
                    {{Brightwick::Casual::SDK::WinAdsMechanicType::None, "None"},
                     {Brightwick::Casual::SDK::WinAdsMechanicType::CoinsMultiply, "CoinsMultiply"},
                     {Brightwick::Casual::SDK::WinAdsMechanicType::Accumulation, "Accumulation"},
                     {Brightwick::Casual::SDK::WinAdsMechanicType::BothMechanics, "BothMechanics"}});
YEWFIELD_ENUM_NAMES(Brightwick::Casual::SDK::LoseAdsMechanicType,
                    {{Brightwick::Casual::SDK::LoseAdsMechanicType::None, "None"},
                     {Brightwick::Casual::SDK::LoseAdsMechanicType::Skip, "Skip"},
                     {Brightwick::Casual::SDK::LoseAdsMechanicType::Revive, "Revive"}});
YEWFIELD_ENUM_NAMES(Brightwick::Casual::SDK::ProgressTypeEnum,
                    {{Brightwick::Casual::SDK::ProgressTypeEnum::None, "None"},
                     {Brightwick::Casual::SDK::ProgressTypeEnum::ProgressBar, "ProgressBar"},
                     {Brightwick::Casual::SDK::ProgressTypeEnum::Semaphore, "Semaphore"}});
