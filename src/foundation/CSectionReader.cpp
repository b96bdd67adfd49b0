/*
 * Finds the next section between tag lines in the shared source list, starting at position, and
 * leaves position after the end line so that the next read continues there.
 */
#include "foundation/CSectionReader.h"

#include "foundation/CStaticMethod.h"
#include "foundation/CStringList.h"

bool CSectionReader::read(const std::string& beginTag, const std::string& endTag,
                          CStringList* out) {
    if (out == nullptr)
        return false;
    out->clear();
    if (source == nullptr)
        return false;
    const std::string begin = CStaticMethod::toLower(beginTag);
    const std::string end = CStaticMethod::toLower(endTag);
    bool opened = false;
    std::size_t i = position;
    for (; i < source->size(); ++i) {
        const std::string lower = CStaticMethod::toLower((*source)[i]);
        // The end tag is tested before the copy and the begin tag after it, so both tag lines stay
        // out of out.
        if (lower.find(end) != std::string::npos) {
            position = i + 1;
            return opened;
        }
        if (opened)
            out->push_back((*source)[i]);
        if (lower.find(begin) != std::string::npos)
            opened = true;
    }
    position = source->size();
    return false;
}
