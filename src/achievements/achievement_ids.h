#pragma once
// The games service's identifiers of the game's achievements and leaderboard.

namespace bb::AchievementIds {

inline constexpr const char* achievement_hello = "achievement_hello";
inline constexpr const char* achievement_year_2005 = "achievement_year_2005";
inline constexpr const char* achievement_year_2010 = "achievement_year_2010";
inline constexpr const char* achievement_year_2015 = "achievement_year_2015";
inline constexpr const char* achievement_year_2020 = "achievement_year_2020";
inline constexpr const char* achievement_creator_is_here = "achievement_creator_is_here";
inline constexpr const char* achievement_sandbox = "achievement_sandbox";
inline constexpr const char* achievement_tax_evasion_gone_wrong = "achievement_tax_evasion_gone_wrong";
inline constexpr const char* achievement_win_a_benchmark = "achievement_win_a_benchmark";
inline constexpr const char* achievement_lose_a_benchmark = "achievement_lose_a_benchmark";
inline constexpr const char* achievement_gambling_addiction = "achievement_gambling_addiction";
inline constexpr const char* leaderboard_time_played = "leaderboard_time_played";

}  // namespace bb::AchievementIds
