/*
 * Reads one number key of a project section and sorts the outcome into found, absent or refused.
 * Only a refusal is reported, through the message sink, naming both the key and its section.
 */
#include "surface/ProjectKeys.h"

#include "foundation/CPostMessage.h"
#include "foundation/CStaticMethod.h"
#include "foundation/CStringList.h"

KeyRead readFiniteKey(CStringList& section, const char* name, const std::string& tag, double& out) {
    bool refused = false;
    if (section.getFiniteDouble(name, out, &refused)) {
        return KeyRead::found;
    }
    if (!refused) {
        return KeyRead::absent;
    }
    messageSink->println(L"Error : \"" + CStaticMethod::multiByteToWide(name) + L"\" in " +
                         CStaticMethod::multiByteToWide(tag.c_str()) + L" is not a finite number.");
    return KeyRead::refused;
}
