#pragma once
// The hint of a flags editor (edqtSpecialFlags, edgtflags, editFlags): its value in
// hexadecimal, in groups of four digits.
#include <QString>

namespace orv::editors {

// "0x0000 0x00FF" for 255: the text read as a signed 64-bit integer, written in upper-case
// hexadecimal with at least eight digits (a negative value as its 64-bit two's complement),
// in groups of four digits each led by "0x". A value of more than eight digits is padded to a
// multiple of four and shows every group, so no digit is dropped. Empty when the text is no
// 64-bit integer.
QString flagHint(const QString& text);

} // namespace orv::editors
