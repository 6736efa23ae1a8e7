// Product facts shared by the host: identifier and version.
#pragma once

namespace corvinalis {

inline constexpr const char* kAppIdentifier = "com.corvinalis.desktop";
inline constexpr const char* kProductName = "Corvinalis";

const char* app_version() noexcept;

}  // namespace corvinalis
