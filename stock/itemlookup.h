#pragma once
// The item lookup's limit: barcodes shorter than this are not looked up.

inline constexpr int MinItemLookup = 4;
