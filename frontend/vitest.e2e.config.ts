/// <reference types="vitest/config" />
import { defineConfig } from "vite";
import { fileURLToPath } from "node:url";

const frontendModules = fileURLToPath(new URL("./node_modules/", import.meta.url));

// End-to-end tests live outside the page's package; their few imports resolve
// from the page's node_modules.
export default defineConfig({
  root: fileURLToPath(new URL("../e2e/", import.meta.url)),
  resolve: {
    alias: {
      "playwright-core": frontendModules + "playwright-core/index.mjs",
    },
  },
  test: {
    include: ["browser/**/*.test.ts", "desktop/**/*.test.ts"],
    environment: "node",
    testTimeout: 120_000,
    hookTimeout: 120_000,
    fileParallelism: false,
  },
});
