// The application's version, read from the one place it is written: the CMake
// project of the host. The page's build hands it to the page as __APP_VERSION__.
import { readFileSync } from "node:fs";
import { fileURLToPath } from "node:url";

export function readAppVersion(): string {
  const cmake = readFileSync(fileURLToPath(new URL("../CMakeLists.txt", import.meta.url)), "utf8");
  const match = /project\(\s*Corvinalis\s+VERSION\s+([0-9][0-9.]*)/.exec(cmake);
  const version = match?.[1];
  if (version === undefined) throw new Error("CMakeLists.txt names no project version");
  return version;
}
