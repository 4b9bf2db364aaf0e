#pragma once
// The tags the game's colliders and objects are told apart by.

namespace tags {

inline constexpr char kPlayer[] = "Player";  // the ball the player steers
inline constexpr char kMiss[] = "Miss";      // the sweeper just behind the ball
inline constexpr char kBack[] = "Back";  // the sweeper that hides the balls it passes for a while
inline constexpr char kRoad[] = "Road";  // a road tile

}  // namespace tags
