#pragma once
// The cat's authored face pictures (content/scenes.json, "RuradController"): one set for each eye colour
// of the skins; the W set is drawn while a white-eyed skin is worn.

#include <string>

namespace mossle {

struct RuradFaces {
    std::string faceNormal, faceSmile, faceLaugh, faceCry1, faceCry2;
    std::string faceNormalW, faceSmileW, faceLaughW, faceCry1W, faceCry2W;

    template <class V>
    void Visit(V& v) {
        v("faceNormal", faceNormal);
        v("faceSmile", faceSmile);
        v("faceLaugh", faceLaugh);
        v("faceCry1", faceCry1);
        v("faceCry2", faceCry2);
        v("faceNormalW", faceNormalW);
        v("faceSmileW", faceSmileW);
        v("faceLaughW", faceLaughW);
        v("faceCry1W", faceCry1W);
        v("faceCry2W", faceCry2W);
    }
};

}  // namespace mossle
