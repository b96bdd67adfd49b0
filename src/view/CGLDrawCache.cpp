#include "view/CGLDrawCache.h"

#include <GL/gl.h>

void CGLDrawCache::draw(const CComponentEntity& component, const CGLDrawKey& key,
                        const std::function<void(bool)>& send) {
    Entry& entry = entries[&component];
    entry.frame = frame;
    if (entry.state == Entry::recorded && entry.key == key) {
        glCallList(entry.list);
        return;
    }
    // Recording costs about as much as sending once more: a drawing is recorded only when a
    // second paint asks for it unchanged, so that the first paint after a change is no slower.
    if (entry.state == Entry::sent && entry.key == key && record(entry, send)) {
        glCallList(entry.list);
        return;
    }
    entry.key = key;
    entry.state = Entry::sent;
    send(false);
}

bool CGLDrawCache::record(Entry& entry, const std::function<void(bool)>& send) {
    if (entry.list == 0) {
        entry.list = glGenLists(1);
        if (entry.list == 0) {
            return false;
        }
    }
    entry.state = Entry::sent;
    glNewList(entry.list, GL_COMPILE);
    try {
        send(true);
    } catch (...) {
        glEndList();
        throw;
    }
    glEndList();
    entry.state = Entry::recorded;
    ++recorded;
    return true;
}

void CGLDrawCache::endFrame() {
    for (auto i = entries.begin(); i != entries.end();) {
        if (i->second.frame != frame) {
            deleteList(i->second);
            i = entries.erase(i);
        } else {
            ++i;
        }
    }
}

void CGLDrawCache::clear() {
    for (const auto& [component, entry] : entries) {
        deleteList(entry);
    }
    entries.clear();
}

void CGLDrawCache::deleteList(const Entry& entry) {
    if (entry.list != 0) {
        glDeleteLists(entry.list, 1);
    }
}
