#pragma once

// A target keeps its state in its node tag. Every new node carries Tag_Todo, so nothing sets it.
inline constexpr int Tag_Todo = -1;
inline constexpr int Tag_Done = 10;
// A done target treated again by a second tool.
inline constexpr int Tag_Done_Twice = 20;
// A two-tap tool that has been tapped once and waits for the second tap.
inline constexpr int Tag_Armed = 100;
