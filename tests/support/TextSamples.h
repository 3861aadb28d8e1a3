#pragma once

// Texts beyond ASCII that every writer and reader must carry unchanged: given as narrow
// (UTF-8) text to a setter or as wide text to a wide value, they come back as the same
// characters, narrow values as UTF-8.

#include <string>
#include <vector>

namespace testsupport {

struct TextSample {
    const char* what;
    std::string narrow;     // given to a narrow setter
    std::u16string wide;    // given to a wide value
    std::string narrowBack;  // what a narrow value reads back (UTF-8)
    std::u16string wideBack;  // what a wide value reads back
};

inline const std::vector<TextSample>& textSamples() {
    static const std::vector<TextSample> samples = {
        {"ASCII", "plain <a & b> 'q' \"d\"", u"plain <a & b> 'q' \"d\"", "plain <a & b> 'q' \"d\"",
         u"plain <a & b> 'q' \"d\""},
        {"Latin-1 as UTF-8", "Gr\xc3\xbc\xc3\x9f" "e, caf\xc3\xa9 \xc2\xa0\xc3\xbf", u"Gr\u00fc\u00dfe, caf\u00e9 \u00a0\u00ff",
         "Gr\xc3\xbc\xc3\x9f" "e, caf\xc3\xa9 \xc2\xa0\xc3\xbf", u"Gr\u00fc\u00dfe, caf\u00e9 \u00a0\u00ff"},
        // A caller that still gives Latin-1 bytes keeps its letters, which come back as UTF-8.
        {"Latin-1 bytes", "Gr\xfc\xdf" "e, caf\xe9", u"Gr\u00fc\u00dfe, caf\u00e9", "Gr\xc3\xbc\xc3\x9f" "e, caf\xc3\xa9",
         u"Gr\u00fc\u00dfe, caf\u00e9"},
        {"Greek", "\xce\x95\xce\xbb\xce\xbb\xce\xac\xce\xb4\xce\xb1 \xe2\x80\x99", u"\u0395\u03bb\u03bb\u03ac\u03b4\u03b1 \u2019",
         "\xce\x95\xce\xbb\xce\xbb\xce\xac\xce\xb4\xce\xb1 \xe2\x80\x99", u"\u0395\u03bb\u03bb\u03ac\u03b4\u03b1 \u2019"},
        {"CJK", "\xe4\xb8\xad\xe6\x96\x87\xe3\x83\x86\xe3\x82\xad\xe3\x82\xb9\xe3\x83\x88", u"\u4e2d\u6587\u30c6\u30ad\u30b9\u30c8",
         "\xe4\xb8\xad\xe6\x96\x87\xe3\x83\x86\xe3\x82\xad\xe3\x82\xb9\xe3\x83\x88", u"\u4e2d\u6587\u30c6\u30ad\u30b9\u30c8"},
        {"emoji", "ok \xf0\x9f\x98\x80!", u"ok \U0001F600!", "ok \xf0\x9f\x98\x80!", u"ok \U0001F600!"},
        // Wide: a lone surrogate becomes U+FFFD. Narrow: an encoded surrogate is no UTF-8, so
        // its bytes are Latin-1 characters.
        {"lone surrogate", "a\xed\xa0\x80" "b", std::u16string(u"a") + char16_t(0xD800) + u"b",
         "a\xc3\xad\xc2\xa0\xc2\x80" "b", u"a\uFFFDb"},
    };
    return samples;
}

}  // namespace testsupport
