#pragma once
// The frame of a control: none, or a single border (a sunken edge in 3-D).

enum class TBorderStyle { None, Single };
