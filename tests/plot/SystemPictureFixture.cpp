#include "tests/plot/SystemPictureFixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace plottest {

std::vector<std::string> Picture::TextList() const {
    std::vector<std::string> out;
    for (const TextBox &t : texts)
        out.push_back(t.text);
    return out;
}

bool Picture::HasText(const std::string &t) const {
    return Find(t) != nullptr;
}

const TextBox *Picture::Find(const std::string &t) const {
    for (const TextBox &b : texts)
        if (b.text == t)
            return &b;
    return nullptr;
}

Picture DrawSystem(const std::string &name, int view, float picW, float picH, int s1, int s2, int s3, int s4) {
    const std::string file = testing::TempDir() + name + ".emf";
    const HENHMETAFILE token = PlotT_Last(view, "", picW, picH, s1, s2, s3, s4, file.c_str(), "", nullptr);
    EXPECT_NE(token, 0) << name;
    std::vector<uint8_t> bytes(GDI_GetMetafileBits(token, nullptr, 0));
    GDI_GetMetafileBits(token, bytes.data(), bytes.size());
    Picture p{token, bytes, emftest::EmfFile(bytes), {}};
    p.texts = TextBoxes(p.emf);
    if (emftest::ConvertersAvailable() && p.emf.bounds.right - p.emf.bounds.left > 1 &&
        p.emf.bounds.bottom - p.emf.bounds.top > 1)
        emftest::EmfToPng(bytes, emftest::GalleryDir() + "/" + name);
    PlotT_DeleteMetaFile(token);
    return p;
}

void TwoSpanBeam() {
    PlotT_Init(1, 4.0f, 0.7f, 0);
    // Supports as the report hands them: rigid (cz = -1), free to turn; the first lettered support holds
    // horizontally.
    PlotT_SetAufl(1, 1, "A", 0.0f, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0, -1.0f, 0.0f);
    PlotT_SetAufl(1, 2, "B", 5.4f, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, -1.0f, 0.0f);
    PlotT_SetAufl(1, 3, "C", 9.6f, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, -1.0f, 0.0f);
    PlotT_SetLast(1, 1, 1, 0.0f, 9.6f, 4.5f, 4.5f, 0, 1, "EG", "", 0);
    PlotT_SetLast(1, 1, 1, 0.0f, 5.4f, 20.0f, 20.0f, 0, 2, "g", "", 0);
    PlotT_SetLast(1, 1, 2, 0.0f, 4.2f, 20.0f, 20.0f, 0, 2, "g", "", 0);
    PlotT_SetLast(1, 1, 1, 0.0f, 5.4f, 10.0f, 10.0f, 1, 3, "q", "", 0);
    PlotT_SetLast(1, 1, 2, 0.0f, 4.2f, 10.0f, 10.0f, 1, 3, "q", "", 0);
}

} // namespace plottest
