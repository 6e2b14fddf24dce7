// The dialog's own texts, 8-bit in code page 936 (GBK).
#pragma once

namespace messages {

// "SP接口设置失败:%s"
constexpr const char kDialogFailed[] = "SP\xBD\xD3\xBF\xDA\xC9\xE8\xD6\xC3\xCA\xA7\xB0\xDC:%s";
// "初始化参数失败:%s"
constexpr const char kAdoptFailed[] = "\xB3\xF5\xCA\xBC\xBB\xAF\xB2\xCE\xCA\xFD\xCA\xA7\xB0\xDC:%s";
// "初始化通道失败:%s"
constexpr const char kChannelsFailed[] = "\xB3\xF5\xCA\xBC\xBB\xAF\xCD\xA8\xB5\xC0\xCA\xA7\xB0\xDC:%s";
// "设置通道 %s 失败:%s"
constexpr const char kChannelSetFailed[] = "\xC9\xE8\xD6\xC3\xCD\xA8\xB5\xC0 %s \xCA\xA7\xB0\xDC:%s";
// "系统提示"
constexpr const char kCaption[] = "\xCF\xB5\xCD\xB3\xCC\xE1\xCA\xBE";

// Flags of the system's own boxes: OK alone, no icon.
constexpr unsigned kPlainBox = 0;

}  // namespace messages
