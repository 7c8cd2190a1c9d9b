// The maker's addresses, shown by the timer's About box and used by the installer's
// notices and registry entry. One place for both programs.
#pragma once

inline constexpr char SupportAddress[] = "support@example.com";
inline constexpr char WebSiteAddress[] = "https://www.example.com/";
