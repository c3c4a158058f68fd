#pragma once
// The document of a view: it holds no data; its end gives the board handles back.
class CKestrelDoc {
public:
    CKestrelDoc() = default;
    ~CKestrelDoc();
    CKestrelDoc(const CKestrelDoc&) = delete;
    CKestrelDoc& operator=(const CKestrelDoc&) = delete;
};
