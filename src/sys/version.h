// The product's name and version.
#pragma once

constexpr const char* ENGINE_NAME = "Holvarin";
constexpr const char* ENGINE_VERSION = "4.93 Beta";

const char* Sys_VersionString();
void Sys_Version_f();
