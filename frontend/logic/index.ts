// Public names of the journal document core.
export * from "./types";
export * from "./values";
export * from "./ids";
export * from "./accounts";
export * from "./trade";
export * from "./catalogues";
export * from "./plans";
export * from "./normalize";
