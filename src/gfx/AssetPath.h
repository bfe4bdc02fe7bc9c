#pragma once
// The game names its files with either separator ("sprites\back.bmp",
// "sprites/ach/back.bmp"); both mean the same tree. Every call that opens,
// writes or removes a file goes through hostPath.
#include <string>

std::string hostPath(const char* gamePath);
