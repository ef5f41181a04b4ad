// The product's name and version.
#pragma once

constexpr const char* ENGINE_NAME = "Holvarin";
constexpr const char* ENGINE_VERSION = "4.93 Beta";
constexpr double ENGINE_VERSION_NUMBER = 4.93;

const char* Sys_VersionString();
void Sys_Version_f();
