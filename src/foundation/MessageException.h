#pragma once

#include <exception>
#include <string>

// The program's one exception base. Handlers catch it by reference and show or post
// `message` unchanged; subclasses only choose a default text.
class MessageException : public std::exception {
public:
    explicit MessageException(const std::wstring& text) : message(text) {}

    std::wstring message;
};

class OutOfIndexException : public MessageException {
public:
    OutOfIndexException() : MessageException(L"Out of index") {}
    explicit OutOfIndexException(const std::wstring& text) : MessageException(text) {}
};

class NullPointerException : public MessageException {
public:
    NullPointerException() : MessageException(L"Null pointer exception") {}
};
