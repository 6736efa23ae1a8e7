/// <reference types="vitest/config" />
import { defineConfig } from "vite";
import react from "@vitejs/plugin-react";
import { fileURLToPath } from "node:url";
import { readAppVersion } from "./appVersion";

// The host embeds ../dist into the executable; keep the output self-contained
// (no external URLs) so the page works offline under the app's own origin.
export default defineConfig({
  root: fileURLToPath(new URL(".", import.meta.url)),
  base: "./",
  plugins: [react()],
  define: { __APP_VERSION__: JSON.stringify(readAppVersion()) },
  build: {
    outDir: fileURLToPath(new URL("../dist", import.meta.url)),
    emptyOutDir: true,
    assetsInlineLimit: 0,
    chunkSizeWarningLimit: 4096,
  },
  test: {
    include: ["logic/**/*.test.ts", "bridge/**/*.test.ts", "screens/**/*.test.{ts,tsx}"],
    environment: "node",
    // Benchmarks run only through `npm run bench`, never as tests.
    benchmark: {
      include: ["bench/**/*.bench.ts"],
      reporters: ["default", "./bench/medianReporter.ts"],
    },
  },
});
