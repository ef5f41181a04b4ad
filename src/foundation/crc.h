// CRC-16/CCITT-FALSE, which identifies progs, packs and textures.
#pragma once

#include <cstdint>
#include <span>

void CRC_Init(uint16_t& crc);
void CRC_ProcessByte(uint16_t& crc, uint8_t byte);
uint16_t CRC_Block(std::span<const uint8_t> data);
