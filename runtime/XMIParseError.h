#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "runtime/QuellanApi.h"

// The record of the first problem of a failed parse, or of the refusal that ended it. Empty
// (null texts, zeros) until a reader fills it.
class QUELLAN_API XMIParseError {
public:
    // errorCode: 1 an error of the XML parser or one of the reader's frame errors,
    // 2 a fatal error or an exception of the XML parser, or a refused document.
    enum Code : int32_t { NoError = 0, Error = 1, FatalError = 2 };

    XMIParseError();
    ~XMIParseError();
    XMIParseError(const XMIParseError&) = delete;
    XMIParseError& operator=(const XMIParseError&) = delete;

    // The system id of the document the problem was found in, or "Unknown"; null when none.
    const char* get_srcText() const { return srcText_ ? srcText_->c_str() : nullptr; }
    const char* get_reason() const { return reason_ ? reason_->c_str() : nullptr; }
    int32_t get_linepos() const { return linepos_; }
    int32_t get_line() const { return line_; }
    int32_t get_errorCode() const { return errorCode_; }

private:
    friend class XMIParser;

    // Each text setter replaces the old text with a copy; null clears it.
    void SetSrcText(const char* text);
    void SetReason(const char* text);
    void SetLinePos(int32_t linepos) { linepos_ = linepos; }
    void SetLineNumber(int32_t line) { line_ = line; }
    void SetErrorCode(int32_t code) { errorCode_ = code; }

    std::optional<std::string> srcText_;
    std::optional<std::string> reason_;
    int32_t linepos_ = 0;
    int32_t line_ = 0;
    int32_t errorCode_ = NoError;
};
