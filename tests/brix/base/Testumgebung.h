#pragma once
// What the base tests share: a private work folder as the current folder, documents written from XML text, and
// a recorder of the status lines the environment sends.
#include "brix/base/C1KEST.h"
#include "brix/base/C1StabInput.h"
#include "statics/C1Exception.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace brixtest {

// A fresh folder that is the current folder while the object lives.
class Arbeitsordner {
public:
    Arbeitsordner();
    ~Arbeitsordner();
    const std::filesystem::path &Pfad() const { return m_pfad; }

private:
    std::filesystem::path m_pfad;
    std::filesystem::path m_vorher;
};

// A document opened from UTF-8 XML text written to a file of the given name in the current folder.
class Dokument {
public:
    explicit Dokument(const std::string &xml, const std::string &name = "position.xml");
    // Opens an existing file.
    static Dokument Oeffnen(const std::filesystem::path &datei);
    ~Dokument();
    Dokument(Dokument &&other) noexcept;
    Dokument(const Dokument &) = delete;
    Dokument &operator=(const Dokument &) = delete;
    int Handle() const { return m_handle; }

private:
    Dokument() = default;
    int m_handle = 0;
};

// A position document: root "position" with the given attributes and children ahead of an "input" element that
// holds the given chapters (UTF-8 XML).
std::string Position(const std::string &inputKapitel, const std::string &rootAttribute = "",
                     const std::string &rootKinder = "");

// The chapters every calculation needs: steu (EC2), ausg, one span of 5 m, a 30/50 rectangle and the materials.
std::string Grundkapitel();

// Records the status lines the environment sends while it lives, and restores the real services afterwards.
class LaufRecorder {
public:
    LaufRecorder();
    ~LaufRecorder();
    static std::vector<std::string> &Zeilen(); // "1 text", "2 ", "p 37/100", "e"
};

// An environment and an input object on a document, as the driver makes them.
struct Lauf {
    explicit Lauf(const std::string &xml, const std::string &name = "position.xml");
    Dokument dokument;
    std::unique_ptr<C1KEST> kest;
    std::unique_ptr<C1StabInput> input;
    // Root and info readers, which every later reader relies on.
    void LiesKopf();
    // Every reader in the driver's order.
    void LiesAlles();
};

// The message of the C1Exception that f throws; fails the test when f throws nothing.
template <class F> std::string Fehlertext(F &&f) {
    try {
        f();
    } catch (const C1Exception &e) {
        return e.m_Text;
    }
    return "<kein Fehler>";
}

std::string LiesDatei(const std::filesystem::path &datei);

} // namespace brixtest
