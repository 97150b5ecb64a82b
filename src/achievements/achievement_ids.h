#pragma once
// The games service's identifiers of the game's achievements and of its
// play-time leaderboard, as the service issued them when the game was
// registered with it.

namespace bb::AchievementIds {

inline constexpr const char* achievement_hello = "bbx.ach.01";
inline constexpr const char* achievement_year_2005 = "bbx.ach.02";
inline constexpr const char* achievement_year_2010 = "bbx.ach.03";
inline constexpr const char* achievement_year_2015 = "bbx.ach.04";
inline constexpr const char* achievement_year_2020 = "bbx.ach.05";
inline constexpr const char* achievement_creator_is_here = "bbx.ach.06";
inline constexpr const char* achievement_sandbox = "bbx.ach.07";
inline constexpr const char* achievement_tax_evasion_gone_wrong = "bbx.ach.08";
inline constexpr const char* achievement_win_a_benchmark = "bbx.ach.09";
inline constexpr const char* achievement_lose_a_benchmark = "bbx.ach.10";
inline constexpr const char* achievement_gambling_addiction = "bbx.ach.11";
inline constexpr const char* leaderboard_time_played = "bbx.lb.01";

}  // namespace bb::AchievementIds
