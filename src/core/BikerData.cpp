#include "core/BikerData.h"

namespace rivora {

const std::array<std::string, 1> BikerData::countryName{"Indonesia"};
const std::array<std::string, 1> BikerData::countryFlagName{"INA"};
const std::array<std::string, 9> BikerData::aiNameList{"Bayu Ardana", "Dimas Kusuma", "Raka Wirawan",
                                                        "Sigit Prayoga", "Yoga Santika", "Arif Maulana",
                                                        "Gilang Saputra", "Putu Mahendra", "Wawan Setiadi"};

}  // namespace rivora
