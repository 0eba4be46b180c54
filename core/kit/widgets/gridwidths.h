#pragma once
// The widths of a grid's columns in its frame. Every column is first given
// its least: a figure or code column the width of its widest text, a name
// column its widest word. What is left goes to the wrapping columns, in
// proportion to the widths their screen designed, until none of them wraps;
// what is left then brings each column to its designed width and is spread
// over the wrapping columns. Where the frame is too narrow for the leasts,
// the wrapping columns break their words after their hyphens, down to their
// floor (their widest piece); where it is too narrow even for that, the
// figures and codes keep their width and the wrapping columns share what is
// left, eliding a word wider than their share. Only where the figures and
// codes are wider than the frame, beside an ellipsis for each wrapping
// column, does the grid scroll sideways.

#include <span>
#include <vector>

struct ColumnFit
{
    int start = 0;   // the width its screen designed
    int floor = 0;   // the narrowest at which nothing is elided
    int least = 0;   // the narrowest at which no word is broken
    int natural = 0; // the width at which nothing wraps
    int minimum = 0; // a wrapping column: the narrowest in which it shows anything (an ellipsis)
    bool wraps = false; // a name or other text, or a cell of lines
};

// The width of each column; they add up to frame, or to more where the
// figures and codes alone are wider.
std::vector<int> FitColumns(std::span<const ColumnFit> columns, int frame);
